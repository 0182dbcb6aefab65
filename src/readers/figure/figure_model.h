// What a figure needs from one log: the responses and markers of both curves on the
// recording-time axis, the observer's pauses with their wall-clock lengths, the end of the
// recording and the caption's facts from the start row.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "log/log_row.h"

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
    double atS = 0;      // recording time (which stands still while paused)
    double lengthS = 0;  // wall-clock seconds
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

// Takes a log's rows in order, the start row first, each with its session-clock time.
class FigureSessionBuilder {
public:
    void add(const LogRow& row, long long sessionMs);
    const FigureSession& session() const { return session_; }

private:
    FigureSession session_;
    std::optional<long long> pausedAtMs_;  // while a pause of the observer's is open
    bool started_ = false;
};

}  // namespace skv
