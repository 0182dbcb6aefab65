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

    // Never waits longer than the hint; one key per call; Ctrl-Break and the keys of the
    // keyboard's auto-repeat are skipped (the line editor's own key wait keeps those).
    // The end of redirected input, or the window's close button, ends the program.
    std::string pollKey(IdleHint hint = {});

    // Seconds since midnight, rounded once to single.
    Single readClock();

    void seedRandom(Single seed);
    Single randomUnit();
    std::uint32_t randomState() const { return randomState_; }
    void setRandomState(std::uint32_t state) { randomState_ = state & 0xFFFFFF; }

private:
    Host& host_;
    std::uint32_t randomState_ = 0x050000;
};

}  // namespace skv
