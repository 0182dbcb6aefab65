// The session clock and what is derived from it. A host counts milliseconds since it
// started on a monotonic clock (the script host's virtual time, a steady clock in the
// window) and reads the wall clock once, at that start. Every date, time of day and
// midnight of a run comes from those two here: a day is over when the start's time of day
// plus the session's milliseconds passes 24 hours, never because a time of day fell back.
#pragma once

#include <chrono>

namespace skv {

constexpr long long msPerDay = 86'400'000;
// Hundredths of a second in a day, the unit of the time of day's readings.
constexpr long long hundredthsPerDay = 8'640'000;

// The wall clock at session millisecond 0: the local calendar day, the local time of day
// and the offset from UTC then (kept for the whole run, so a change to or from summer
// time does not move the recording's clock by an hour).
struct SessionStart {
    std::chrono::sys_days day{};
    long long msOfDay = 0;
    long utcOffsetSeconds = 0;
};

// Hundredths since the midnight that began the start's day, at a session millisecond:
// the time of day's reading, not wrapped at midnight. The recorder's single-precision
// time of day is this modulo a day.
constexpr long long dayHundredthsAt(const SessionStart& start, long long sessionMs) {
    const long long ms = start.msOfDay + sessionMs;
    return ms >= 0 ? ms / 10 : -((9 - ms) / 10);
}

// The time of day of a reading as the recorder's formulas take it: seconds since the
// midnight before it, rounded once to single precision.
constexpr float clockOfReading(long long dayHundredths) {
    return static_cast<float>(static_cast<double>(dayHundredths % hundredthsPerDay) / 100.0);
}

// The first session millisecond at which the reading is `dayHundredths` or later.
constexpr long long sessionMsAtHundredths(const SessionStart& start, long long dayHundredths) {
    return dayHundredths * 10 - start.msOfDay;
}

// The wall clock at a session millisecond: whole days after the start's day, and the
// milliseconds since that day's midnight.
struct WallTime {
    long long daysAfterStart = 0;
    long long msOfDay = 0;
};
constexpr WallTime wallTimeAt(const SessionStart& start, long long sessionMs) {
    const long long ms = start.msOfDay + sessionMs;
    const long long days = ms >= 0 ? ms / msPerDay : -((msPerDay - 1 - ms) / msPerDay);
    return {days, ms - days * msPerDay};
}

// The start of a session now, from the system's wall clock and time zone.
SessionStart sessionStartNow();

}  // namespace skv
