/*
 * Measures how well the two logs of each checked session agree, and counts how many sessions were
 * checked. The agreement is stored in the study's own entries, and a pair without one leaves a
 * note in the study instead. The shares are counted afresh from the entries at each call, and both
 * the report and the warnings are built from them by the same test. Measuring has to come before
 * the report, which prints "none" for a check that has no agreement yet.
 */
#include "readers/study/study_checks.h"

#include <algorithm>
#include <string_view>

#include "host/system/shown_text.h"
#include "host/system/utf8_path.h"
#include "readers/agreement/agreement_report.h"
#include "readers/timeline/decimal_text.h"
#include "readers/study/study_text.h"

namespace skv {

namespace {

ObserverLog observerLogOf(const StudySession& s) {
    LogReader reader{pathFromUtf8(s.file)};
    return observerLog(reader);
}

// An empty text means no measure has that name; checksReport shows an empty value as "undefined".
std::string measureNamed(const std::vector<Measure>& measures, std::string_view name) {
    for (const Measure& m : measures)
        if (m.csvName == name) return measureText(m);
    return {};
}

std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// Multiplying by 100 before the division keeps the share an exact fraction: 1 of 4 is 100/4, and 1
// of 6 is 100/6 and gets the added words.
std::string shareText(const CheckShare& s) {
    std::string text = std::to_string(s.checked) + " of " + std::to_string(s.sessions) + " checked (" +
                       fractionText(100 * s.checked, s.sessions, 1) + " %)";
    return meetsOneInFive(s) ? text : text + ", under one in five";
}

}  // namespace

void measureChecks(Study& study, const CheckOptions& o) {
    for (StudySubject& subject : study.subjects)
        for (StudyEntry& e : subject.entries) {
            if (!e.check) continue;
            // Both the entry's session and its check are indexes into study.sessions, so that
            // vector must keep its order once the sessions are paired.
            const StudySession &own = study.sessions[e.session], &other = study.sessions[*e.check];
            try {
                const AgreementRun run = agreementRun({own.file, other.file}, {observerLogOf(own), observerLogOf(other)},
                                                      o.alignment, o.binMs, o.windowMs);
                // Without shared time there is nothing to score, so the entry stays without
                // agreement and the next pair is taken.
                if (run.aligned.coveredMs <= 0) {
                    study.notes.push_back(shownText(own.file) + " and " + shownText(other.file) +
                                          ": no recording time in common; the check has no agreement");
                    continue;
                }
                CheckAgreement a;
                a.coveredMs = run.aligned.coveredMs;
                // Curve 0 is black and curve 1 red, the order in which the report prints them.
                for (int c = 0; c < 2; ++c) {
                    a.exactCountPerInterval[c] = measureNamed(run.measures[c], "exact_count_per_interval");
                    a.timeWindow[c] = measureNamed(run.measures[c], "time_window");
                }
                e.agreement = a;
            } catch (const LogError& error) {
                // The catch sits inside the loop, so an unreadable log costs its own pair the
                // agreement and the other pairs are still measured.
                study.notes.push_back(shownText(error.what()) + "; the check has no agreement");
            }
        }
}

std::vector<CheckShare> checkShares(const Study& study) {
    std::vector<CheckShare> rows, totals;
    for (const StudySubject& subject : study.subjects) {
        CheckShare all{subject.name, "", 0, 0, false, true};
        for (const std::string& phase : study.phases) {
            CheckShare share{subject.name, phase, 0, 0, false, false};
            for (const StudyEntry& e : subject.entries)
                if (entryPhase(study, e) == phase) share.sessions += 1, share.checked += e.check.has_value();
            // A phase the subject has no session in gets no row, while the subject's total below
            // is added even at zero.
            if (share.sessions > 0) rows.push_back(share);
            all.sessions += share.sessions, all.checked += share.checked;
        }
        rows.push_back(all);
    }
    for (const std::string& phase : study.phases) {
        CheckShare total{"", phase, 0, 0, true, false};
        // A subject's total carries an empty phase name. Without the everyPhase test, 4 sessions
        // of an unnamed phase would count as 8, once from their own row and once from the total.
        for (const CheckShare& r : rows)
            if (!r.everyPhase && r.phase == phase) total.sessions += r.sessions, total.checked += r.checked;
        totals.push_back(total);
    }
    rows.insert(rows.end(), totals.begin(), totals.end());
    return rows;
}

// Whole numbers avoid rounding at the limit: 1 of 5 gives 5 >= 5 and meets the rule, 1 of 6 gives
// 5 >= 6 and does not. No sessions at all also meets it.
bool meetsOneInFive(const CheckShare& share) { return share.everyPhase || share.checked * 5 >= share.sessions; }

std::string checksReport(const Study& study, const CheckOptions& o) {
    std::string out = "sessions checked by a second observer (at least one in five a phase):\n";
    for (const CheckShare& s : checkShares(study))
        out += "  " + padded(s.everySubject ? "every subject" : shownSubject(s.subject), 16) + " " +
               padded(s.everyPhase ? "every phase" : shownPhase(s.phase), 16) + " " + shareText(s) + "\n";
    out += "agreement of the checks (" + std::string(o.alignment == Alignment::clock ? "wall clock" : "recording time") +
           ", bins of " + secondsText(o.binMs) + " s, window " + secondsText(o.windowMs) +
           " s): exact count-per-interval / time-window, black; red\n";
    bool any = false;
    for (const StudySubject& subject : study.subjects)
        for (const StudyEntry& e : subject.entries) {
            if (!e.check) continue;
            // Set before the agreement is looked at, so the closing line appears only when no
            // session has a check, not when the checks failed to give figures.
            any = true;
            out += "  " + shownSubject(subject.name) + " session " + std::to_string(e.number) + ": ";
            if (!e.agreement) {
                out += "none\n";
                continue;
            }
            for (int c = 0; c < 2; ++c) {
                const auto percent = [](const std::string& v) { return v.empty() ? "undefined" : v + " %"; };
                out += (c ? "; " : "") + percent(e.agreement->exactCountPerInterval[c]) + " / " +
                       percent(e.agreement->timeWindow[c]);
            }
            out += "\n";
        }
    if (!any) out += "  none: no two logs of one subject by different observers overlap\n";
    return out;
}

std::vector<std::string> checkWarnings(const Study& study) {
    std::vector<std::string> lines;
    for (const CheckShare& s : checkShares(study))
        if (!meetsOneInFive(s))
            lines.push_back("warning: " + (s.everySubject ? std::string("every subject") : shownSubject(s.subject)) + ", " +
                            shownPhase(s.phase) + ": " + shareText(s));
    return lines;
}

}  // namespace skv
