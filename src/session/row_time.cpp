#include "session/row_time.h"

#include <chrono>
#include <cstdio>

namespace skv {

namespace {

// "2026-01-31T12:00:00.000+01:00" as milliseconds of local time since 1970; the offset is
// the same on every row of a log, so differences need none.
long long wallMs(const std::string& time) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    if (std::sscanf(time.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3d", &y, &mo, &d, &h, &mi, &s, &ms) != 7) return 0;
    using namespace std::chrono;
    const sys_days date{year{y} / month{static_cast<unsigned>(mo)} / day{static_cast<unsigned>(d)}};
    return duration_cast<milliseconds>(date.time_since_epoch()).count() + ((h * 60LL + mi) * 60 + s) * 1000 + ms;
}

}  // namespace

long long msAfterStart(const LogRow& start, const LogRow& row) {
    if (start.sessionMs && row.sessionMs) return *row.sessionMs - *start.sessionMs;
    return wallMs(row.time) - wallMs(start.time);
}

}  // namespace skv
