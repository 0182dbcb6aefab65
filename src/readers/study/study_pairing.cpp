/*
 * Turns a flat list of session logs into a study: logs are grouped by subject, overlapping logs of
 * different observers are joined as a session and its check, and subjects and phases are put in
 * order. pairSessions runs the steps and pairSubject works through one subject at a time, adding
 * conflicts and notes to the shared Study. Entries refer to logs by index into Study::sessions, so
 * that vector is filled first and must not be reordered afterwards.
 */
#include "readers/study/study_pairing.h"

#include <algorithm>
#include <map>

#include "host/system/shown_text.h"
#include "readers/study/study_text.h"

namespace skv {

namespace {

std::int64_t overlapMs(const StudySession& a, const StudySession& b) {
    // Positive only for a real overlap: 0 to 100 and 60 to 150 give 100 - 60 = 40, while logs that
    // merely touch give 0.
    return std::min(a.endWallMs, b.endWallMs) - std::max(a.startWallMs, b.startWallMs);
}

bool startsBefore(const StudySession& a, const StudySession& b) {
    return a.startWallMs != b.startWallMs ? a.startWallMs < b.startWallMs : a.order < b.order;
}

// One subject's logs made into sessions, each with at most one check.
StudySubject pairSubject(Study& study, const std::string& name, std::vector<std::size_t> logs) {
    const std::vector<StudySession>& all = study.sessions;
    std::map<std::string, int> byObserver;
    for (std::size_t i : logs) byObserver[all[i].observer] += 1;
    // The observer with more logs goes first, so those logs are already entries when a rarer
    // observer's log looks for one to check. With five logs by one observer and one by another,
    // the five are placed first even if the single log began earlier.
    std::sort(logs.begin(), logs.end(), [&](std::size_t a, std::size_t b) {
        const int na = byObserver[all[a].observer], nb = byObserver[all[b].observer];
        return na != nb ? na > nb : startsBefore(all[a], all[b]);
    });

    StudySubject subject{name, {}};
    for (std::size_t log : logs) {
        const StudySession& s = all[log];
        StudyEntry* checked = nullptr;
        bool duplicate = false;
        bool repeatsACheck = false;
        for (StudyEntry& e : subject.entries) {
            const StudySession& own = all[e.session];
            // A log that overlaps a check by its own observer is dropped whatever else this loop
            // finds, because repeatsACheck is tested first below.
            if (e.check && overlapMs(all[*e.check], s) > 0 && all[*e.check].observer == s.observer) {
                repeatsACheck = true;
                study.conflicts.push_back(shownText(all[*e.check].file) + " and " + shownText(s.file) + ": two logs of subject " +
                                          shownSubject(name) + " by " + shownObserver(s.observer) +
                                          " at overlapping times, checking " + shownText(own.file) + "; the second is left out");
            }
            if (overlapMs(own, s) <= 0) continue;
            if (own.observer == s.observer) {
                duplicate = true;
                study.conflicts.push_back(shownText(own.file) + " and " + shownText(s.file) + ": two logs of subject " +
                                          shownSubject(name) + " by " + shownObserver(s.observer) +
                                          " at overlapping times; both are drawn as sessions of their own");
            } else if (!checked || overlapMs(all[checked->session], s) < overlapMs(own, s)) {
                // The longest overlap wins, and a tie keeps the entry found first. The pointer
                // stays good because entries grows only after this loop.
                checked = &e;
            }
        }
        if (repeatsACheck) {
            continue;
        } else if (duplicate || !checked) {
            subject.entries.push_back({log, std::nullopt, std::nullopt, 0});
        } else if (checked->check) {
            study.notes.push_back(shownText(s.file) + ": a third observer's log of the session " + shownText(all[checked->session].file) +
                                  ", which " + shownText(all[*checked->check].file) + " checks already; left out");
        } else {
            checked->check = log;
        }
    }
    std::sort(subject.entries.begin(), subject.entries.end(),
              [&](const StudyEntry& a, const StudyEntry& b) { return startsBefore(all[a.session], all[b.session]); });
    // Numbers follow the order of start, so they have to wait for the sort above.
    for (std::size_t i = 0; i < subject.entries.size(); ++i) subject.entries[i].number = static_cast<int>(i) + 1;
    return subject;
}

// When the subject's phase first changes; nothing when it never does.
std::optional<std::int64_t> firstChange(const Study& study, const StudySubject& subject) {
    for (std::size_t i = 1; i < subject.entries.size(); ++i)
        if (entryPhase(study, subject.entries[i]) != entryPhase(study, subject.entries[i - 1]))
            return study.sessions[subject.entries[i].session].startWallMs;
    return std::nullopt;
}

}  // namespace

const std::string& entryPhase(const Study& study, const StudyEntry& entry) {
    const std::string& own = study.sessions[entry.session].phase;
    // Both arms are stored strings, so the returned reference is good as long as the study's
    // sessions are.
    return own.empty() && entry.check ? study.sessions[*entry.check].phase : own;
}

Study pairSessions(std::vector<StudySession> sessions) {
    Study study;
    study.sessions = std::move(sessions);
    std::vector<std::string> names;
    std::map<std::string, std::vector<std::size_t>> bySubject;
    for (std::size_t i = 0; i < study.sessions.size(); ++i) {
        auto& logs = bySubject[study.sessions[i].subject];
        // The map sorts by name; names keeps the order of first meeting, which the stable sort
        // below falls back on for equal keys.
        if (logs.empty()) names.push_back(study.sessions[i].subject);
        logs.push_back(i);
    }
    for (const std::string& name : names) study.subjects.push_back(pairSubject(study, name, bySubject[name]));

    std::vector<std::pair<std::optional<std::int64_t>, std::int64_t>> keys;
    // front() has an entry to give: a subject has at least one log, and the first one handled
    // finds no entries to overlap.
    for (const StudySubject& s : study.subjects)
        keys.emplace_back(firstChange(study, s), study.sessions[s.entries.front().session].startWallMs);
    std::vector<std::size_t> order(study.subjects.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const auto &ka = keys[a], &kb = keys[b];
        if (ka.first.has_value() != kb.first.has_value()) return ka.first.has_value();
        // Here both have a change or neither has, so unequal values mean that both can be
        // dereferenced.
        if (ka.first != kb.first) return *ka.first < *kb.first;
        return ka.second < kb.second;
    });
    std::vector<StudySubject> ordered;
    for (std::size_t i : order) ordered.push_back(std::move(study.subjects[i]));
    study.subjects = std::move(ordered);

    // Phases in the order the study met them.
    std::vector<const StudyEntry*> all;
    // These pointers reach into study.subjects, so they are taken after its final reordering.
    for (const StudySubject& s : study.subjects)
        for (const StudyEntry& e : s.entries) all.push_back(&e);
    std::stable_sort(all.begin(), all.end(), [&](const StudyEntry* a, const StudyEntry* b) {
        return startsBefore(study.sessions[a->session], study.sessions[b->session]);
    });
    for (const StudyEntry* e : all)
        if (const std::string& p = entryPhase(study, *e); std::find(study.phases.begin(), study.phases.end(), p) == study.phases.end())
            study.phases.push_back(p);
    return study;
}

}  // namespace skv
