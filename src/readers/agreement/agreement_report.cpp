#include "readers/agreement/agreement_report.h"

#include <cstdio>

#include "host/system/shown_text.h"
#include "readers/timeline/decimal_text.h"

namespace skv {

namespace {

constexpr int warnBelowTenths = 800;  // 80.0 %

int placesOf(const Measure& m) { return m.kind == MeasureKind::kappa ? 3 : 1; }

// The figure shown, in units of its last place.
__int128 shownScaled(const Measure& m) {
    const int places = placesOf(m);
    if (m.exact) return fractionScaled(m.exact->num * (m.kind == MeasureKind::percent ? 100 : 1), m.exact->den, places);
    return decimalScaled(*m.value, places);
}

std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string logLine(const AgreementRun& run, int l) {
    const ObserverLog& log = run.logs[l];
    std::string line = std::string(l == 0 ? "A" : "B") + ": " + shownText(run.names[l]);
    if (!log.observer.empty()) line += " (observer " + shownText(log.observer) + ")";
    return line + ", recording time " + secondsText(log.endRecordingMs) + " s\n";
}

std::string alignmentLine(const AgreementRun& run) {
    if (run.alignment == Alignment::recording) return "alignment: recording time (pauses excluded)\n";
    return "alignment: wall clock, only while both were recording (" + std::to_string(run.aligned.commonWall.size()) +
           (run.aligned.commonWall.size() == 1 ? " span" : " spans") + " in common)\n";
}

}  // namespace

AgreementRun agreementRun(std::array<std::string, 2> names, std::array<ObserverLog, 2> logs, Alignment alignment,
                          std::int64_t binMs, std::int64_t windowMs) {
    AgreementRun run{std::move(names), std::move(logs), alignment, binMs, windowMs, {}, {}};
    run.aligned = alignLogs(run.logs[0], run.logs[1], alignment);
    for (int c = 0; c < 2; ++c)
        run.measures[c] =
            agreementMeasures(run.aligned.scored[0][c], run.aligned.scored[1][c], run.aligned.coveredMs, binMs, windowMs);
    return run;
}

std::string secondsText(std::int64_t ms) {
    std::string text = std::to_string(ms / 1000);
    if (const std::int64_t rest = ms % 1000) {
        char frac[8];
        std::snprintf(frac, sizeof frac, ".%03lld", static_cast<long long>(rest));
        text += frac;
        while (text.back() == '0') text.pop_back();
    }
    return text;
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

std::string agreementTable(const AgreementRun& run) {
    const AlignedLogs& al = run.aligned;
    std::string out = logLine(run, 0) + logLine(run, 1) + alignmentLine(run);
    const std::int64_t bins = al.coveredMs > 0 ? (al.coveredMs + run.binMs - 1) / run.binMs : 0;
    out += "covered time: 0 to " + secondsText(al.coveredMs) + " s, " + std::to_string(bins) +
           (bins == 1 ? " bin of " : " bins of ") + secondsText(run.binMs) + " s";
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
    }
    const auto warnings = agreementWarnings(run);
    if (!warnings.empty()) out += "\n";
    for (const auto& w : warnings) out += w + "\n";
    return out;
}

std::string agreementCsv(const AgreementRun& run) {
    std::string out = "curve,measure,value\n";
    for (int c = 0; c < 2; ++c)
        for (const Measure& m : run.measures[c]) out += std::string(curveNames[c]) + "," + m.csvName + "," + measureText(m) + "\n";
    return out;
}

}  // namespace skv
