// Key polling, the time of day and the random generator. pollKey is every polling
// loop's heartbeat: it lets the host pump events, present and idle for one pass.
#pragma once

#include <cstdint>
#include <string>

#include "console/basic_numbers.h"
#include "host/host.h"

namespace skv {

class Keyboard {
public:
    explicit Keyboard(Host& host) : host_(host) {}

    // Lets the host run on as far as `next` allows, never past a key; one key per call;
    // Ctrl-Break and the keys of the keyboard's auto-repeat are skipped (the line editor's
    // own key wait keeps those).
    // The end of redirected input, or the window's close button, ends the program.
    std::string pollKey(NextPass next = NextPass::now());

    // Seconds since midnight, rounded once to single.
    Single readClock() { return clockAt(readHundredths()); }
    // The same reading in whole hundredths, and the reading a number of hundredths gives:
    // what a pass at a later time of day would read.
    long long readHundredths();
    static Single clockAt(long long hundredths) {
        return static_cast<Single>(static_cast<double>(hundredths % hundredthsPerDay) / 100.0);
    }

    // The time of day when the last poll's pass ended, to the millisecond: when its key
    // was taken.
    const TimeOfDay& passTime() const { return passTime_; }

    void seedRandom(Single seed);
    Single randomUnit();
    std::uint32_t randomState() const { return randomState_; }
    void setRandomState(std::uint32_t state) { randomState_ = state & 0xFFFFFF; }

private:
    Host& host_;
    TimeOfDay passTime_;
    std::uint32_t randomState_ = 0x050000;
};

}  // namespace skv
