// Draws a recorded chart again from its session log: the logged keys go, at the session
// milliseconds of their passes, to the same recorder that drew the chart live, run on the
// headless host's virtual clock. The log is read as the replay goes, row by row. A log is
// outside input: the replay takes from it only the keys the recorder could have acted on in
// the state the log's own events put it in, never offers the save dialog, and writes no
// file but the output asked for. Its work is bounded by the log's own events.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "host/devices/screen.h"
#include "readers/rows/log_reader.h"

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
    // Rows the replay did not log as the live run did (the first one described, with the
    // field that differs): the chart is then not the one recorded.
    int penMismatches = 0;
    std::string firstMismatch;
    // Set when --until lay past the last event, or past a fixed-length session's end, and
    // was brought back to it.
    bool untilClamped = false;
    bool sessionOver = false;  // the chart is that of a fixed-length session's end
};

// The chart as it stood at recording time `until` (by default, and at most, the last
// event); at the recording time of a save row, the chart that was saved. Reads the rows it
// needs from `log`, freshly opened. Throws LogError when the log cannot be replayed.
ReplayResult replaySession(LogReader& log, std::optional<double> until = std::nullopt, const ReplayOutput& output = {});

}  // namespace skv
