// The figures of a recording from its log: per curve the responses, the rate, the
// inter-response times and the markers; the pauses; and a table of responses per bin.
// The log is read as a stream: what is kept is what the figures need (the inter-response
// times for their median, the bins' counts).
#pragma once

#include <string>

#include "readers/rows/log_reader.h"

namespace skv {

enum class SummaryPart { all, binTable };

// The text `skalventor summary` prints, or its table of responses per bin alone, from the
// rows `log` has still to give. Throws LogError for a bad row, and when `binSeconds` would
// make more than a million bins.
std::string summarizeSession(LogReader& log, double binSeconds = 60, SummaryPart part = SummaryPart::all);

}  // namespace skv
