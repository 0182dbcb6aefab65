// The figures of a recording from its log: per curve the responses, the rate, the
// inter-response times and the markers; the pauses; and a table of responses per bin.
#pragma once

#include <string>

#include "session/log_reader.h"

namespace skv {

enum class SummaryPart { all, binTable };

// The text `skalventor summary` prints, or its table of responses per bin alone. Throws
// LogError when `binSeconds` would make more than a million bins.
std::string summarizeSession(const SessionRecord& record, double binSeconds = 60, SummaryPart part = SummaryPart::all);

}  // namespace skv
