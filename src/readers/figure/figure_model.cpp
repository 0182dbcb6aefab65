#include "readers/figure/figure_model.h"

#include "readers/rows/log_reader.h"

namespace skv {

void FigureSessionBuilder::add(const LogRow& row, long long sessionMs) {
    FigureSession& s = session_;
    if (!started_) {
        started_ = true;
        s.caption.subject = startField(row, "subject").value_or("");
        s.caption.observer = startField(row, "observer").value_or("");
        s.caption.date = row.time.substr(0, 10);
        s.caption.time = row.time.substr(11, 8);
        s.caption.sweepMinutes = startField(row, "minutes").value_or("");
        s.caption.yStep = startField(row, "y_step").value_or("");
        s.caption.note = startField(row, "note").value_or("");
    }
    s.endS = row.recordingS;
    const int curve = row.curve == "black" ? 0 : row.curve == "red" ? 1 : -1;
    if (row.event == "response" && curve >= 0) s.curves[curve].responses.push_back(row.recordingS);
    if (row.event == "marker" && curve >= 0) s.curves[curve].markers.push_back({row.recordingS, row.count.value_or(0)});
    // The pause every recording begins with is the wait for the first Enter, no pause of
    // the observer's. A log cut short while paused ends its pause at its last row.
    const bool starts = row.event == "pause" && row.detail != "first pass";
    if (pausedAtMs_) {
        s.pauses.back().lengthS = static_cast<double>(sessionMs - *pausedAtMs_) / 1000;
        if (starts || row.event == "resume" || row.event == "end") pausedAtMs_.reset();
    }
    if (starts) {
        s.pauses.push_back({row.recordingS, 0});
        pausedAtMs_ = sessionMs;
    }
}

}  // namespace skv
