/*
 * Adds a fixed offset to the system clock and takes the remainder of a day, for reading the time
 * or for measuring a wait.
 */
#include "host/devices/local_clock.h"

#include <algorithm>

namespace skv {

TimeOfDay LocalClock::timeOfDay() const {
    using namespace std::chrono;
    const auto now = system_clock::now() + utcOffset_;
    const auto sinceMidnight = duration_cast<milliseconds>(now.time_since_epoch()) % days(1);
    return timeOfDayAt(sinceMidnight.count());
}

std::chrono::steady_clock::duration LocalClock::untilClock(long long hundredths,
                                                           std::chrono::milliseconds longest) const {
    using namespace std::chrono;
    const auto now = system_clock::now() + utcOffset_;
    const auto sinceMidnight = duration_cast<microseconds>(now.time_since_epoch()) % days(1);
    const long long nowHundredths = sinceMidnight.count() / 10'000;
    const long long ahead = hundredthsAhead(hundredths, nowHundredths);
    // Takes off the part of the current hundredth already gone. At 12,345 µs, two hundredths ahead
    // means 30,000 - 12,345 = 17,655 µs. A moment already reached comes out zero or negative and
    // is clamped to zero.
    const auto until = microseconds((nowHundredths + ahead) * 10'000) - sinceMidnight;
    return std::clamp<steady_clock::duration>(until, steady_clock::duration::zero(), longest);
}

}  // namespace skv
