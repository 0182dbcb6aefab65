/*
 * Reads a log once, from its start row to its end, and sorts what the timeline reports into
 * curves, pauses and a caption. Times on the recording axis become seconds, while pause lengths
 * stay in milliseconds.
 */
#include "readers/figure/figure_model.h"

#include "readers/timeline/timeline.h"

namespace skv {

namespace {

double seconds(long long ms) { return static_cast<double>(ms) / 1000; }

FigureCaption captionOf(const LogRow& start) {
    FigureCaption c;
    c.subject = startField(start, "subject").value_or("");
    c.observer = startField(start, "observer").value_or("");
    // The cuts rely on a fixed layout, the date in characters 0 to 9 and the time in 11 to 18,
    // after one separator.
    c.date = start.time.substr(0, 10);
    c.time = start.time.substr(11, 8);
    c.sweepMinutes = startField(start, "minutes").value_or("");
    c.yStep = startField(start, "y_step").value_or("");
    c.note = startField(start, "note").value_or("");
    return c;
}

FigurePause figurePause(const Pause& p) { return {seconds(p.atRecordingMs), p.lengthMs, p.open}; }

}  // namespace

FigureSession figureSession(LogReader& log) {
    FigureSession s;
    s.caption = captionOf(log.start());
    Timeline timeline(log);
    while (const TimedRow* t = timeline.next()) {
        // A response and a marker always name their curve.
        if (t->event == LogEvent::response)
            s.curves[curveIndex(t->curve)].responses.push_back(seconds(t->recordingMs));
        else if (t->event == LogEvent::marker)
            s.curves[curveIndex(t->curve)].markers.push_back({seconds(t->recordingMs), t->row->count.value_or(0)});
        if (const Pause* ended = timeline.pauseEnded()) s.pauses.push_back(figurePause(*ended));
    }
    // Only the end of the log shows that a pause was never closed, so the open one is added after
    // the loop and comes last.
    if (const auto& open = timeline.openPause()) s.pauses.push_back(figurePause(*open));
    s.endS = seconds(timeline.last().recordingMs);
    return s;
}

}  // namespace skv
