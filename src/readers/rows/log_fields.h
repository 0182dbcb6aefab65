// The session log's fields read back in exactly the forms the log writer gives them and
// nothing else: a reader that takes " 5", "0x5p0", "1e300" or "4294967386" would read a
// value the recorder never had. Each gives nothing for a text not in its form.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/basic_numbers.h"

namespace skv {

// A whole number as std::to_string writes it ("0", "-12"; no sign "+", no leading zeros,
// no "-0"), within [min, max].
std::optional<long long> wholeField(std::string_view text, long long min, long long max);

// Seconds with three decimals as "%.3f" writes a whole number of milliseconds ("0.000",
// "86399.999"), as those milliseconds; at most `maxMs`.
std::optional<long long> millisecondsField(std::string_view text, long long maxMs);

// A single-precision value as "%.9g" writes it ("390", "-1.5", "1.00000002e+20").
std::optional<Single> singleField(std::string_view text);

// A wall time as the log writes it, 2026-03-02T10:00:07.000+01:00: a real date and time
// with an offset of less than a day.
struct LogTime {
    std::int64_t utcMs = 0;      // milliseconds since 1970-01-01T00:00:00Z
    std::int64_t offsetMs = 0;   // the local time's lead on UTC
    // Milliseconds since the local midnight.
    std::int64_t msOfDay() const;
};
std::optional<LogTime> logTime(std::string_view text);
inline bool isLogTime(std::string_view text) { return logTime(text).has_value(); }

// A time of day as the start row gives it, HH:MM:SS.CC.
bool isTimeOfDay(std::string_view text);

}  // namespace skv
