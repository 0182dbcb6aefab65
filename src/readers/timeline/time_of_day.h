// A moment of the timeline as the log's own clock showed it: the wall clock in the start
// row's UTC offset, so that an observer finds it on a video's time stamp.
#pragma once

#include <cstdint>
#include <string>

namespace skv {

// "10:00:14.250" for UTC milliseconds `wallMs` shown at `offsetMs` ahead of UTC.
std::string timeOfDayText(std::int64_t wallMs, std::int64_t offsetMs);

}  // namespace skv
