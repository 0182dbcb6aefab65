// The one reading of a log's time that every reader takes: above the checked rows of a
// LogReader, each row with its recording time, session time and wall clock in whole
// milliseconds, and the observer's pauses as they open and close. Streams as the reader
// does; nothing is kept of the rows behind.
//
//     Timeline timeline(reader);
//     while (const TimedRow* t = timeline.next()) use(*t);
//     if (timeline.openPause()) say("at least ...");
#pragma once

#include <cstdint>
#include <optional>

#include "log/log_row.h"
#include "readers/rows/log_reader.h"
#include "readers/timeline/pause.h"

namespace skv {

struct TimedRow {
    const LogRow* row = nullptr;
    LogEvent event = LogEvent::start;
    LogCurve curve = LogCurve::none;
    long long recordingMs = 0;  // recording time, pauses excluded
    long long sessionMs = 0;    // on the session clock, since the start row
    // UTC milliseconds since 1970: the start row's wall clock plus the session time, so it
    // never jumps with a clock set or a midnight.
    std::int64_t wallMs = 0;
};

class Timeline {
public:
    // Throws LogError when the start row's time is no date.
    explicit Timeline(LogReader& log);

    LogReader& log() { return log_; }
    const LogReader& log() const { return log_; }
    const TimedRow& start() const { return start_; }
    // The start row's lead on UTC: the log's wall clock is shown in it.
    std::int64_t offsetMs() const { return offsetMs_; }
    // The next row, checked, with its times; nullptr at the end. Throws LogError.
    const TimedRow* next();
    // The row last given (the start row before the first next()).
    const TimedRow& last() const { return last_; }

    // Whether the recorder was recording after the row last given: from a resume to the
    // next pause, session_over or end.
    bool recording() const { return recording_; }
    // Whether the row last given began a pause of the observer's.
    bool pauseBegan() const { return began_; }
    // The pause the row last given ended (its resume, or the end row), else nothing.
    const Pause* pauseEnded() const { return ended_ ? &*ended_ : nullptr; }
    // The pause under way after the row last given, its length up to that row; at the end
    // of the log, the open pause it ends in.
    const std::optional<Pause>& openPause() const { return open_; }
    // The observer's pauses so far and their length, the open one up to the row last given.
    long long pauses() const { return pauses_; }
    long long pausedMs() const { return closedMs_ + (open_ ? open_->lengthMs : 0); }

private:
    LogReader& log_;
    std::int64_t startWallMs_ = 0, offsetMs_ = 0;
    TimedRow start_, last_;
    bool recording_ = false, began_ = false;
    std::optional<Pause> open_, ended_;
    long long pauses_ = 0, closedMs_ = 0;
};

// A LogRow's recording_s in whole milliseconds.
long long recordingMsOf(const LogRow& row);

}  // namespace skv
