/*
 * Splits one reading of the system clock into the local day, the milliseconds since midnight and
 * the UTC offset that the header's formulas start from.
 */
#include "host/devices/session_clock.h"

#include <ctime>

#include "host/system/file_system.h"

namespace skv {

SessionStart sessionStartNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const LocalTime wall = localTime(seconds).value_or(LocalTime{});
    const std::tm& local = wall.fields;
    // Taken from the same reading as the seconds, so the two cannot straddle a second; the clamp
    // below covers a to_time_t that rounds up.
    const auto ms = duration_cast<milliseconds>(now - system_clock::from_time_t(seconds)).count();
    SessionStart start;
    start.day = sys_days{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
    // A leap second reads as the second before it.
    start.msOfDay = ((local.tm_hour * 60LL + local.tm_min) * 60 + (local.tm_sec > 59 ? 59 : local.tm_sec)) * 1000 +
                    (ms < 0 ? 0 : ms > 999 ? 999 : ms);
    start.utcOffsetSeconds = wall.utcOffsetSeconds;
    return start;
}

}  // namespace skv
