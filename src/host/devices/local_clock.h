// The time of day of a window host: the system clock in local time, with the offset from
// UTC taken once at start, since a change to or from summer time during a run would
// otherwise move the recording's clock by an hour.
#pragma once

#include <chrono>

#include "host/host.h"

namespace skv {

class LocalClock {
public:
    explicit LocalClock(std::chrono::seconds utcOffset) : utcOffset_(utcOffset) {}

    TimeOfDay timeOfDay() const;
    // From now to the moment the time of day reads `hundredths` (the shorter way round the
    // clock face), between zero and `longest`.
    std::chrono::steady_clock::duration untilClock(long long hundredths, std::chrono::milliseconds longest) const;

private:
    const std::chrono::seconds utcOffset_;
};

}  // namespace skv
