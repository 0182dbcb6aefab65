/*
 * Turns two observer logs into one set of agreement results and prints it as a plain-text table.
 * agreementRun fills a single AgreementRun in order of need: the alignment first, then for each
 * curve the measures, the matched pairs, and the lag figures that are worked out from those pairs.
 * The printing functions only read that struct. Each percentage is rounded by shownScaled both for
 * display and for the warning threshold, so the two agree. The table is gathered in one string and
 * written at once, and the optional bin lines are streamed after it.
 */
#include "readers/agreement/agreement_report.h"

#include <cstdio>
#include <ostream>

#include "host/system/shown_text.h"
#include "readers/agreement/agreement_notes.h"
#include "readers/agreement/disagreements.h"
#include "readers/timeline/bins.h"
#include "readers/timeline/decimal_text.h"
#include "readers/timeline/time_of_day.h"

namespace skv {

namespace {

// In tenths of a percent, the unit shownScaled gives for a percentage with its one decimal. If
// placesOf changes for percentages, this must change with it.
constexpr int warnBelowTenths = 800;  // 80.0 %

int placesOf(const Measure& m) { return m.kind == MeasureKind::kappa ? 3 : 1; }

// The figure shown, in units of its last place.
__int128 shownScaled(const Measure& m) {
    // A ratio that is known exactly is scaled from its whole numbers: 7 of 8 as a percentage is
    // 700/8, which at one place is 875 and shows as 87.5. Without a ratio the value is read
    // unchecked, so a caller must have tested m.value first, as both callers here do.
    const int places = placesOf(m);
    if (m.exact) return fractionScaled(m.exact->num * (m.kind == MeasureKind::percent ? 100 : 1), m.exact->den, places);
    return decimalScaled(*m.value, places);
}

// Text as long as the width or longer comes back whole, so the next column follows it without a
// blank. The width counts bytes, not characters.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string logLine(const AgreementRun& run, int l) {
    const ObserverLog& log = run.logs[l];
    std::string line = std::string(l == 0 ? "A" : "B") + ": " + shownText(run.names[l]);
    if (!log.observer.empty()) line += " (observer " + shownText(log.observer) + ")";
    line += log.subject.empty() ? ", subject not named" : ", subject " + shownText(log.subject);
    return line + ", started " + shownText(log.startTime) + ", recording time " + secondsText(log.endRecordingMs) + " s\n";
}

std::string alignmentLine(const AgreementRun& run) {
    if (run.alignment == Alignment::recording) return "alignment: recording time (pauses excluded)\n";
    return "alignment: wall clock, only while both were recording (" + std::to_string(run.aligned.commonWall.size()) +
           (run.aligned.commonWall.size() == 1 ? " span" : " spans") + " in common)\n";
}

}  // namespace

AgreementRun agreementRun(std::array<std::string, 2> names, std::array<ObserverLog, 2> logs, Alignment alignment,
                          std::int64_t binMs, std::int64_t windowMs) {
    // The parameters are moved from here, so the lines below must read run.logs and not logs. The
    // empty braces stand for aligned, measures, pairs and lags, in the order AgreementRun declares
    // them.
    AgreementRun run{std::move(names), std::move(logs), alignment, binMs, windowMs, {}, {}, {}, {}};
    run.aligned = alignLogs(run.logs[0], run.logs[1], alignment);
    for (int c = 0; c < 2; ++c) {
        const TimesMs &a = run.aligned.scored[0][c], &b = run.aligned.scored[1][c];
        run.measures[c] = agreementMeasures(a, b, run.aligned.coveredMs, binMs, windowMs);
        // The pairs hold indices into these same a and b, so lagFigures must get the same two
        // lists, in the same order, after this step.
        run.pairs[c] = matchedPairs(a, b, windowMs);
        run.lags[c] = lagFigures(a, b, run.pairs[c]);
    }
    return run;
}

std::string measureText(const Measure& m) {
    if (!m.value) return {};
    return scaledText(shownScaled(m), placesOf(m));
}

// The figure shown is the one compared: 79.96 % shows as 80.0 % and is no warning.
std::vector<std::string> agreementWarnings(const AgreementRun& run) {
    std::vector<std::string> lines;
    for (int c = 0; c < 2; ++c)
        for (const Measure& m : run.measures[c])
            if (m.kind == MeasureKind::percent && m.value && shownScaled(m) < warnBelowTenths)
                lines.push_back(std::string("warning: ") + curveNames[c] + " " + m.label + " is " + measureText(m) +
                                " %, under 80 %");
    return lines;
}

namespace {

std::string lagLine(const LagFigures& lag) {
    std::string line = "  " + padded("lag B - A", 26);
    // Has to come before the figures, whose texts are empty when there are no pairs. A single pair
    // has a mean and a median but no SD, hence "undefined" below.
    if (lag.pairs == 0) return line + "none (no matched pairs)\n";
    return line + "mean " + lag.meanText() + " s, median " + lag.medianText() + " s, SD " +
           (lag.sdMs ? lag.sdText() + " s" : std::string("undefined")) + ", largest " + lag.largestText() + " s, of " +
           std::to_string(lag.pairs) + (lag.pairs == 1 ? " pair\n" : " pairs\n");
}

std::string unmatchedLines(const AgreementRun& run, int curve) {
    const auto unmatched = unmatchedResponses(run.logs, run.aligned, curve, run.pairs[curve]);
    if (unmatched.empty()) return "  unmatched responses: none\n";
    std::string out = "  unmatched responses: " + std::to_string(unmatched.size()) +
                      " (log, recording time, session time, time of day)\n";
    for (const UnmatchedResponse& u : unmatched)
        out += std::string("    ") + (u.log == 0 ? "A" : "B") + "  " + padded(secondsFixed(u.time.recordingMs) + " s", 14) +
               padded(secondsFixed(u.time.sessionMs) + " s", 14) + timeOfDayText(u.wallMs, u.offsetMs) + "\n";
    return out;
}

void writeBinLines(std::ostream& out, const AgreementRun& run) {
    out << "\ncounts per bin (start s, end s, black A, black B, red A, red B):\n";
    const Bins grid(run.binMs);
    // The counts are indexed by curve and then by log, which gives the heading's order: black A,
    // black B, red A, red B.
    forEachBin(run.aligned, run.binMs, [&](std::int64_t k, const BinCounts& n) {
        out << "  " << padded(secondsFixed(grid.startOf(k)), 12) << padded(secondsFixed(grid.endOf(k, run.aligned.coveredMs)), 12)
            << padded(std::to_string(n[0][0]), 6) << padded(std::to_string(n[0][1]), 6)
            << padded(std::to_string(n[1][0]), 6) << n[1][1] << "\n";
    });
}

}  // namespace

void writeAgreementTable(std::ostream& os, const AgreementRun& run, bool bins) {
    const AlignedLogs& al = run.aligned;
    std::string out = logLine(run, 0) + logLine(run, 1);
    for (const std::string& note : agreementNotes(run)) out += "note: " + note + "\n";
    out += alignmentLine(run);
    // Rounds up, so that a shorter remainder counts as a bin: 25,000 ms in bins of 10,000 ms gives
    // (25,000 + 9,999) / 10,000 = 3, and the remainder below reports the last 5,000 ms. With no
    // covered time there are 0 bins.
    const std::int64_t binCount = al.coveredMs > 0 ? (al.coveredMs + run.binMs - 1) / run.binMs : 0;
    out += "covered time: 0 to " + secondsText(al.coveredMs) + " s, " + std::to_string(binCount) +
           (binCount == 1 ? " bin of " : " bins of ") + secondsText(run.binMs) + " s";
    if (const std::int64_t last = al.coveredMs % run.binMs) out += " (the last " + secondsText(last) + " s)";
    out += "\nwindow: " + secondsText(run.windowMs) + " s\n";
    for (int c = 0; c < 2; ++c) {
        out += std::string("\n") + curveNames[c] + ": responses scored A " + std::to_string(al.scored[0][c].size()) +
               ", B " + std::to_string(al.scored[1][c].size()) + "; outside the covered time A " +
               std::to_string(al.outside[0][c]) + ", B " + std::to_string(al.outside[1][c]) + "; markers A " +
               std::to_string(run.logs[0].markers[c]) + ", B " + std::to_string(run.logs[1].markers[c]) + "\n";
        for (const Measure& m : run.measures[c]) {
            std::string value = m.value ? measureText(m) + (m.kind == MeasureKind::percent ? " %" : "") : "undefined";
            out += "  " + padded(m.label, 26) + padded(value, 11) + m.basis + "\n";
        }
        out += lagLine(run.lags[c]) + unmatchedLines(run, c);
    }
    const auto warnings = agreementWarnings(run);
    if (!warnings.empty()) out += "\n";
    for (const auto& w : warnings) out += w + "\n";
    // The table must go out before the bin lines, which writeBinLines sends straight to the
    // stream.
    os << out;
    if (bins) writeBinLines(os, run);
}

}  // namespace skv
