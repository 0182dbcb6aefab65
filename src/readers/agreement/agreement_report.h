// What `skalventor agree` prints: a table a person reads, with the numbers behind each
// measure, the matched pairs' lag and the responses left unmatched; or, for a spreadsheet,
// one of three CSV tables (agreement_csv.h).
#pragma once

#include <array>
#include <iosfwd>
#include <string>
#include <vector>

#include "readers/agreement/agreement.h"
#include "readers/agreement/agreement_input.h"
#include "readers/agreement/lag.h"

namespace skv {

struct AgreementRun {
    std::array<std::string, 2> names;  // the two logs as the user named them
    std::array<ObserverLog, 2> logs;
    Alignment alignment = Alignment::recording;
    std::int64_t binMs = 10'000, windowMs = 1'000;
    AlignedLogs aligned;
    std::array<std::vector<Measure>, 2> measures;  // black, red
    std::array<MatchedPairs, 2> pairs;             // the time-window's, per curve
    std::array<LagFigures, 2> lags;
};

// Aligns the logs and works out the measures of both curves.
AgreementRun agreementRun(std::array<std::string, 2> names, std::array<ObserverLog, 2> logs, Alignment alignment,
                          std::int64_t binMs, std::int64_t windowMs);

// A percentage with one decimal, kappa with three, rounded half away from zero; empty
// when undefined.
std::string measureText(const Measure& m);
// Lines "warning: ..." for the measures under the usual 80 % (kappa has no such line).
std::vector<std::string> agreementWarnings(const AgreementRun& run);

// The table; with `bins`, the two logs' counts per bin follow it.
void writeAgreementTable(std::ostream& out, const AgreementRun& run, bool bins);

}  // namespace skv
