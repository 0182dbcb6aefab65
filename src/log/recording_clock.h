// Recording time to the millisecond on the session clock: it runs from a resume to the
// next pause. The log's recording_s is this clock at each row, and a fixed-length session
// ends on it, so that the two can never part.
#pragma once

#include <optional>

namespace skv {

class RecordingClock {
public:
    void resume(long long sessionMs) { resumedAt_ = sessionMs; }
    void stop(long long sessionMs) {
        recordedMs_ = msAt(sessionMs);
        resumedAt_.reset();
    }
    bool running() const { return resumedAt_.has_value(); }
    // The recording milliseconds at a session millisecond (not before the last resume).
    long long msAt(long long sessionMs) const { return recordedMs_ + (resumedAt_ ? sessionMs - *resumedAt_ : 0); }
    // The session millisecond at which a running clock reaches `recordingMs`.
    long long sessionMsWhen(long long recordingMs) const { return resumedAt_.value_or(0) + recordingMs - recordedMs_; }

private:
    long long recordedMs_ = 0;
    std::optional<long long> resumedAt_;
};

}  // namespace skv
