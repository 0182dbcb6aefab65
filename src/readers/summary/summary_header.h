// The head of a summary, so that a printed summary says what it is the summary of: the
// log, its subject and observer, when it started and how it ended.
#pragma once

#include <string>
#include <string_view>

#include "readers/rows/log_reader.h"
#include "readers/timeline/timeline.h"

namespace skv {

// Once the timeline has given its last row; `endCause` is the end row's detail. The log's
// line is left out when `logName` is empty.
std::string summaryHeader(std::string_view logName, const Timeline& timeline, const std::string& endCause);

}  // namespace skv
