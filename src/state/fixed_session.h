// A session of fixed length: over when its recording time (pauses excluded), as the log
// counts it, reaches the minutes asked for; the chart is then saved beside the log.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>

namespace skv {

struct FixedSession {
    double minutes = 0;  // 0: the session runs until Esc
    // A replay draws the chart again and writes no files but its own.
    bool saveChart = true;
    // The chart's name when there is no log to name it after: after the start time.
    std::filesystem::path nameAfterStart;
    // The chart of the session's end could not be saved: the run then ends as one that
    // could not write a file it was asked to.
    bool chartNotSaved = false;

    bool fixed() const { return minutes > 0; }
    // The recording time, in milliseconds, at which the session is over: the first
    // millisecond that reaches the minutes.
    std::int64_t endMs() const { return static_cast<std::int64_t>(std::ceil(minutes * 60000 - 1e-6)); }
};

}  // namespace skv
