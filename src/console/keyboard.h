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
    Single readClock() const { return clockAt(readHundredths()); }
    // The same reading in whole hundredths from the session clock, not wrapped at midnight
    // (a reading of the second day is a day's hundredths more than the same time of the
    // first), and the time of day a reading gives: what a pass at that reading would read.
    long long readHundredths() const { return host_.dayHundredths(); }
    static Single clockAt(long long hundredths) { return clockOfReading(hundredths); }
    // The whole days of a reading since the session's first midnight.
    static long long dayOf(long long hundredths) { return hundredths / hundredthsPerDay; }

    void seedRandom(Single seed);
    Single randomUnit();
    std::uint32_t randomState() const { return randomState_; }
    void setRandomState(std::uint32_t state) { randomState_ = state & 0xFFFFFF; }

private:
    Host& host_;
    std::uint32_t randomState_ = 0x050000;
};

}  // namespace skv
