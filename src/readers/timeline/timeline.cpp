/*
 * Steps through the log one row at a time and works out the recording, session and wall time of
 * the row last given. The constructor fixes the wall clock and offset of the start row, and next()
 * adds the session time to that base. It then brings the pause state up to date, so the accessors
 * describe that same row.
 */
#include "readers/timeline/timeline.h"

#include <cmath>

#include "readers/rows/log_fields.h"

namespace skv {

// Rounding, not truncation, keeps a product that falls a hair short of a whole millisecond from
// losing one.
long long recordingMsOf(const LogRow& row) { return std::llround(row.recordingS * 1000); }

Timeline::Timeline(LogReader& log) : log_(log) {
    const std::optional<LogTime> wall = logTime(log.start().time);
    if (!wall) throw LogError("line " + std::to_string(log.line()) + ": the time '" + log.start().time + "' is no date");
    startWallMs_ = wall->utcMs;
    offsetMs_ = wall->offsetMs;
    start_ = {&log.start(), LogEvent::start, LogCurve::none, 0, 0, startWallMs_};
    last_ = start_;
}

const TimedRow* Timeline::next() {
    ended_.reset();
    began_ = false;
    const LogRow* row = log_.next();
    if (!row) return nullptr;
    const long long sessionMs = log_.sessionClockMs();
    const LogEvent e = log_.event();
    last_ = {row, e, log_.curve(), log_.recordingMs(), sessionMs, startWallMs_ + sessionMs};
    if (open_) {
        open_->lengthMs = sessionMs - open_->startSessionMs;
        if (e == LogEvent::resume || e == LogEvent::end) {
            open_->open = false;
            closedMs_ += open_->lengthMs;
            ended_ = std::move(open_);
            // A moved-from optional still holds a value; without the reset, openPause() would go
            // on reporting the ended pause.
            open_.reset();
        }
    }
    switch (e) {
        case LogEvent::resume: recording_ = true; break;
        case LogEvent::pause:
            recording_ = false;
            // The pause every recording begins in is the recorder's, not the observer's.
            began_ = row->detail != "first pass";
            if (began_) {
                ++pauses_;
                open_ = Pause{last_.recordingMs, sessionMs, 0, true};
            }
            break;
        case LogEvent::sessionOver:
        case LogEvent::end: recording_ = false; break;
        default: break;
    }
    return &last_;
}

}  // namespace skv
