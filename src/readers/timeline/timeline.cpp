#include "readers/timeline/timeline.h"

#include <cmath>

#include "readers/rows/log_fields.h"

namespace skv {

long long recordingMsOf(const LogRow& row) { return std::llround(row.recordingS * 1000); }

Timeline::Timeline(LogReader& log) : log_(log) {
    const std::optional<LogTime> wall = logTime(log.start().time);
    if (!wall) throw LogError("line " + std::to_string(log.line()) + ": the time '" + log.start().time + "' is no date");
    startWallMs_ = wall->utcMs;
    offsetMs_ = wall->offsetMs;
    start_ = {&log.start(), 0, 0, startWallMs_};
    last_ = start_;
}

const TimedRow* Timeline::next() {
    ended_.reset();
    began_ = false;
    const LogRow* row = log_.next();
    if (!row) return nullptr;
    const long long sessionMs = log_.sessionClockMs();
    last_ = {row, recordingMsOf(*row), sessionMs, startWallMs_ + sessionMs};
    const std::string& e = row->event;
    if (open_) {
        open_->lengthMs = sessionMs - open_->startSessionMs;
        if (e == "resume" || e == "end") {
            open_->open = false;
            closedMs_ += open_->lengthMs;
            ended_ = std::move(open_);
            open_.reset();
        }
    }
    began_ = e == "pause" && row->detail != "first pass";
    if (began_) {
        ++pauses_;
        open_ = Pause{last_.recordingMs, sessionMs, 0, true};
    }
    if (e == "resume") recording_ = true;
    else if (e == "pause" || e == "session_over" || e == "end") recording_ = false;
    return &last_;
}

}  // namespace skv
