// Draws a recorded chart again from its session log: the logged keys go, at the
// times of their passes, to the same recorder that drew the chart live, run on the
// headless host's virtual clock. The log is read as the replay goes, row by row.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "host/devices/screen.h"
#include "session/log_reader.h"

namespace skv {

// Where the chart goes: a picture as the save dialog writes it, or a PNG of that region.
struct ReplayOutput {
    std::optional<std::filesystem::path> skv, png;
};

struct ReplayResult {
    // Empty when the picture was written, else why not.
    std::string writeFailure;
    Screen screen;
    // The recording time the chart stands at, and the rows taken (the start row among them).
    double until = 0;
    std::size_t rowsTaken = 0;
    // Rows whose pens the replay put elsewhere than the live run (a first one described).
    int penMismatches = 0;
    std::string firstMismatch;
};

// The chart as it stood at recording time `until` (by default, at the end of the log); at
// the recording time of a save row, the chart that was saved. Reads the rows it needs from
// `log`, freshly opened. Throws LogError when the log cannot be replayed.
ReplayResult replaySession(LogReader& log, std::optional<double> until = std::nullopt, const ReplayOutput& output = {});

}  // namespace skv
