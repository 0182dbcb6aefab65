/*
 * Writes one table of a finished agreement run as comma-separated lines under a header. The
 * option's word is first turned into a table by agreementTableNamed, and writeAgreementCsv then
 * picks the writer for it. The writers quote nothing, so a new column of free text, which could
 * hold a comma, would break the rows.
 */
#include "readers/agreement/agreement_csv.h"

#include <ostream>

#include "readers/agreement/disagreements.h"
#include "readers/timeline/bins.h"
#include "readers/timeline/decimal_text.h"
#include "readers/timeline/time_of_day.h"

namespace skv {

namespace {

void writeMeasures(std::ostream& out, const AgreementRun& run) {
    out << "curve,measure,value\n";
    for (int c = 0; c < 2; ++c) {
        const std::string curve = curveNames[c];
        for (const Measure& m : run.measures[c]) out << curve << ',' << m.csvName << ',' << measureText(m) << '\n';
        // A response is in one pair at most, so the scored responses less the pairs are the
        // unmatched ones: 10 and 12 scored with 9 pairs leave 1 and 3. Responses outside the
        // covered time are not in `scored` and so not counted.
        const auto matched = static_cast<std::int64_t>(run.pairs[c].size());
        const LagFigures& lag = run.lags[c];
        const std::pair<const char*, std::string> rows[] = {
            {"matched_pairs", std::to_string(matched)},
            {"unmatched_a", std::to_string(static_cast<std::int64_t>(run.aligned.scored[0][c].size()) - matched)},
            {"unmatched_b", std::to_string(static_cast<std::int64_t>(run.aligned.scored[1][c].size()) - matched)},
            {"lag_mean_s", lag.meanText()},
            {"lag_median_s", lag.medianText()},
            {"lag_sd_s", lag.sdText()},
            {"lag_largest_s", lag.largestText()},
        };
        for (const auto& [name, value] : rows) out << curve << ',' << name << ',' << value << '\n';
    }
}

// Rows go curve by curve, so the table as a whole is not in order of time.
void writeUnmatched(std::ostream& out, const AgreementRun& run) {
    out << "curve,log,recording_s,session_s,time_of_day\n";
    for (int c = 0; c < 2; ++c)
        for (const UnmatchedResponse& u : unmatchedResponses(run.logs, run.aligned, c, run.pairs[c]))
            out << curveNames[c] << ',' << (u.log == 0 ? 'A' : 'B') << ',' << secondsFixed(u.time.recordingMs) << ','
                << secondsFixed(u.time.sessionMs) << ',' << timeOfDayText(u.wallMs, u.offsetMs) << '\n';
}

void writeBins(std::ostream& out, const AgreementRun& run) {
    out << "bin_start_s,bin_end_s,black_a,black_b,red_a,red_b\n";
    // Built with the width given to forEachBin, so that k means the same bin in both.
    const Bins grid(run.binMs);
    // The counts are indexed [curve][log], the other way round from the [log][curve] of the
    // aligned logs.
    forEachBin(run.aligned, run.binMs, [&](std::int64_t k, const BinCounts& n) {
        out << secondsFixed(grid.startOf(k)) << ',' << secondsFixed(grid.endOf(k, run.aligned.coveredMs)) << ','
            << n[0][0] << ',' << n[0][1] << ',' << n[1][0] << ',' << n[1][1] << '\n';
    });
}

}  // namespace

// An unknown word gives nothing, not a default table; the caller has to rule that out.
std::optional<AgreementTable> agreementTableNamed(std::string_view name) {
    if (name == "measures") return AgreementTable::measures;
    if (name == "unmatched") return AgreementTable::unmatched;
    if (name == "bins") return AgreementTable::bins;
    return std::nullopt;
}

void writeAgreementCsv(std::ostream& out, const AgreementRun& run, AgreementTable table) {
    switch (table) {
        case AgreementTable::measures: writeMeasures(out, run); break;
        case AgreementTable::unmatched: writeUnmatched(out, run); break;
        case AgreementTable::bins: writeBins(out, run); break;
    }
}

}  // namespace skv
