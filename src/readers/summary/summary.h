// The figures of a recording from its log: per curve the responses, the rate, the
// inter-response times and the markers; the pauses; and a table of responses per bin.
// The log is read as a stream on its timeline: what is kept is what the figures need
// (counts per inter-response time for the median, the bins' counts).
#pragma once

#include <string>
#include <string_view>

#include "readers/rows/log_reader.h"

namespace skv {

enum class SummaryPart { all, binTable };

// The text `skalventor summary` prints, or its table of responses per bin alone, from the
// rows `log` has still to give, with bins of `binMs` milliseconds (1 or more). Throws
// LogError for a bad row, and when the bins would be more than a million.
// The header names the log as `logName` when given.
std::string summarizeSession(LogReader& log, long long binMs = 60'000, SummaryPart part = SummaryPart::all,
                             std::string_view logName = {});

}  // namespace skv
