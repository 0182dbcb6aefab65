/*
 * Turns a UTC moment and an offset into a clock time within one day; the date is dropped.
 */
#include "readers/timeline/time_of_day.h"

#include <cstdio>

namespace skv {

std::string timeOfDayText(std::int64_t wallMs, std::int64_t offsetMs) {
    constexpr std::int64_t msPerDay = 86'400'000;
    // The second modulo lifts a negative remainder: -1 ms becomes 86399999, shown as 23:59:59.999.
    const std::int64_t ms = ((wallMs + offsetMs) % msPerDay + msPerDay) % msPerDay;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", static_cast<int>(ms / 3'600'000),
                  static_cast<int>(ms / 60'000 % 60), static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000));
    return text;
}

}  // namespace skv
