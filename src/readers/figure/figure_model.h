// What a figure needs from one log: the responses and markers of both curves on the
// recording-time axis, the observer's pauses with their wall-clock lengths, the end of the
// recording and the caption's facts from the start row, all from the log's timeline.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "readers/rows/log_reader.h"

namespace skv {

struct FigureMarker {
    double atS = 0;   // recording time
    long count = 0;   // the curve's count then
};

struct FigureCurve {
    std::vector<double> responses;  // recording times, in order
    std::vector<FigureMarker> markers;
};

struct FigurePause {
    double atS = 0;          // recording time (which stands still while paused)
    long long lengthMs = 0;  // on the session clock; for the open pause a log ends in, to its last row
    bool open = false;
};

struct FigureCaption {
    std::string subject, observer;  // empty when not given
    std::string date, time;         // of the start row: "2026-03-02", "10:00:00"
    std::string sweepMinutes, yStep;
    std::string note;  // the log's --note
};

struct FigureSession {
    std::array<FigureCurve, 2> curves;  // black, red
    std::vector<FigurePause> pauses;
    double endS = 0;  // the recording time of the last row
    FigureCaption caption;
};

// The rest of the log as a figure's session. Throws LogError for a bad row.
FigureSession figureSession(LogReader& log);

}  // namespace skv
