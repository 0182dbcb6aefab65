/*
 * Gathers from a session's rows what a figure needs: the caption, each curve's response and marker
 * times, and the pauses. Positions are in recording time, but pause lengths are wall-clock time.
 */
#include "session/figure_model.h"

#include "session/wall_time.h"

namespace skv {

FigureSession figureSession(const SessionRecord& record) {
    FigureSession s;
    const LogRow& start = record.rows.front();
    s.caption.subject = startField(start, "subject").value_or("");
    s.caption.observer = startField(start, "observer").value_or("");
    s.caption.date = start.time.substr(0, 10);
    // The reader has checked the form of the time, so the offsets hold:
    // "2026-12-24T06:55:41.123+01:00" gives "06:55:41".
    s.caption.time = start.time.substr(11, 8);
    s.caption.sweepMinutes = startField(start, "minutes").value_or("");
    s.caption.yStep = startField(start, "y_step").value_or("");
    s.endS = record.rows.back().recordingS;

    bool open = false;
    long long openedMs = 0;
    for (const LogRow& row : record.rows) {
        const int curve = row.curve == "black" ? 0 : row.curve == "red" ? 1 : -1;
        if (row.event == "response" && curve >= 0) s.curves[curve].responses.push_back(row.recordingS);
        if (row.event == "marker" && curve >= 0) s.curves[curve].markers.push_back({row.recordingS, row.count.value_or(0)});
        // The pause every recording begins with is the wait for the first Enter, no pause
        // of the observer's.
        const bool ends = row.event == "resume" || row.event == "end";
        const bool starts = row.event == "pause" && row.detail != "first pass";
        // Closing comes before opening, so a pause right after a pause ends the first. The last
        // row closes too, for a log without an end row.
        if ((ends || starts || &row == &record.rows.back()) && open) {
            s.pauses.back().lengthS = static_cast<double>(wallClockMs(row.time).value_or(openedMs) - openedMs) / 1000;
            open = false;
        }
        if (starts) {
            s.pauses.push_back({row.recordingS, 0});
            open = true;
            // Kept in milliseconds until the closing row gives the length.
            openedMs = wallClockMs(row.time).value_or(0);
        }
    }
    return s;
}

}  // namespace skv
