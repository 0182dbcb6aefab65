// What a recording can log next. Fed the rows of a log in order, the rules follow the
// recorder's state (before the first pause, recording, paused, a fixed session over, ended) and its numbers (the
// counts, the sweep, the pens' heights, the recording time against the session clock), and
// refuse a row the recorder could not have written after the ones before it.
#pragma once

#include <cstdint>

#include "console/basic_numbers.h"
#include "log/log_row.h"
#include "readers/rows/log_events.h"
#include "readers/rows/start_settings.h"

namespace skv {

class RecordingRules {
public:
    // Checks the start row itself; throws LogError (a message without the line).
    RecordingRules(const LogRow& start, const StartSettings& settings);
    // What the reader read of a row besides the row itself: its event and curve, and its
    // recording time and clock in the whole milliseconds they were written in.
    struct Read {
        LogEvent event = LogEvent::start;
        LogCurve curve = LogCurve::none;
        long long recordingMs = 0, clockMs = 0;
    };
    // Throws LogError when `row` could not have followed the rows checked before it.
    void check(const LogRow& row, const Read& read);

    // The row last checked on the session clock, in milliseconds since the start row.
    long long sessionClockMs() const { return sessionClockMs_; }
    bool ended() const { return phase_ == Phase::ended; }

private:
    // over: a fixed-length session ended; only keys and the end follow.
    enum class Phase { starting, recording, paused, over, ended };

    void checkPhase(const LogRow& row, LogEvent event) const;
    void checkTimes(const LogRow& row, const Read& read);
    // `ms` modulo a day, from 0 to a day less 1 ms.
    long long dayRemainder(long long ms);
    void checkCounts(const LogRow& row, const Read& read);
    void checkHeights(const LogRow& row, const Read& read);
    void moveOn(const LogRow& row, LogEvent event);

    std::int16_t yStep_;
    Phase phase_ = Phase::starting;
    int sweep_ = 1;
    long long recordingMs_ = 0;
    long long startClockMs_ = 0;
    long long startWallMs_ = 0;
    long long startSessionMs_ = 0;
    long long sessionClockMs_ = 0;
    long long dayShiftMs_ = 0;  // whole days that took the last dayRemainder into the day
    std::int64_t blackCount_ = 0, redCount_ = 0;
    Single blackY_ = 390, redY_ = 390;
};

}  // namespace skv
