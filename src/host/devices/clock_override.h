// A session clock set by hand, for tests of long runs in the real window: the environment
// variable SKALVENTOR_CLOCK="HH:MM:SS.CC" starts the day's clock at that time, and an
// optional " xRATE" runs the session clock RATE times as fast as the steady clock
// (SKALVENTOR_CLOCK="23:59:50.00 x600"). The date stays today's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace skv {

struct ClockOverride {
    long long startMsOfDay = 0;
    double rate = 1;
};

constexpr const char* clockOverrideVariable = "SKALVENTOR_CLOCK";

// Nothing for text of another form; `error` then says why.
std::optional<ClockOverride> parseClockOverride(std::string_view text, std::string* error = nullptr);

}  // namespace skv
