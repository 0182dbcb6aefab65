#include "host/devices/clock_override.h"

#include <cmath>
#include <cstdio>

namespace skv {

namespace {
// Beyond this a pass (1 ms of steady time) would stand for more than a column of the
// shortest sweep, and the rate would test nothing the real clock does.
constexpr double maxRate = 10000;
}  // namespace

std::optional<ClockOverride> parseClockOverride(std::string_view text, std::string* error) {
    const std::string copy(text);
    int h = 0, m = 0, s = 0, c = 0, used = 0;
    ClockOverride out;
    const bool clock = std::sscanf(copy.c_str(), "%2d:%2d:%2d.%2d%n", &h, &m, &s, &c, &used) == 4 && h >= 0 &&
                       h <= 23 && m >= 0 && m <= 59 && s >= 0 && s <= 59 && c >= 0 && c <= 99;
    std::string_view rest = clock ? text.substr(static_cast<std::size_t>(used)) : text;
    bool rateOk = true;
    if (clock && !rest.empty()) {
        double rate = 0;
        int tail = 0;
        const std::string r(rest);
        rateOk = std::sscanf(r.c_str(), " x%lf%n", &rate, &tail) == 1 && static_cast<std::size_t>(tail) == r.size() &&
                 std::isfinite(rate) && rate >= 1 && rate <= maxRate;
        out.rate = rate;
    }
    if (!clock || !rateOk) {
        if (error) *error = std::string(clockOverrideVariable) + " wants HH:MM:SS.CC and optionally \" xRATE\" (1 to 10000), got '" + copy + "'";
        return std::nullopt;
    }
    out.startMsOfDay = ((h * 60LL + m) * 60 + s) * 1000 + c * 10;
    return out;
}

}  // namespace skv
