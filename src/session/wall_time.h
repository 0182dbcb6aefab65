// The log's `time` column as a point in time. Its wall clock is the session clock plus the
// clock read once at the start, so differences between rows are the session's own
// milliseconds, across midnight and a change of the UTC offset alike.
#pragma once

#include <optional>
#include <string_view>

namespace skv {

// Milliseconds since 1970-01-01 UTC of "2026-03-02T10:00:07.000+01:00"; nothing when the
// text is not of that form.
std::optional<long long> wallClockMs(std::string_view isoTime);

}  // namespace skv
