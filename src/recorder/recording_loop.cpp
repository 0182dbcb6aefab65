#include "recorder/recording_loop.h"

#include <algorithm>
#include <cmath>

#include "console/program_end.h"
#include "recorder/caps_lock_note.h"
#include "recorder/chart_scale.h"
#include "recorder/count_labels.h"
#include "recorder/recording_pacing.h"
#include "recorder/recording_time.h"
#include "recorder/session_events.h"
#include "recorder/status_line.h"

namespace skv {

namespace {

constexpr int leftEdge = 90;
constexpr int rightEdge = 600;
constexpr double pixelsPerSecond = 8.5;  // per minute of sweep length: 510 px in S x 60 s
constexpr double secondsPerDay = 86400;

Single sweepElapsedAt(const RecorderState& r, Single clock) {
    return toSingle(secondsSince(clock, r.clockBase) + 60.0 * r.sweepMinute + r.pauseCarry);
}

Single targetXFor(const ProgramState& p, Single sweepElapsed) {
    return toSingle(sweepElapsed * pixelsPerSecond / p.chart.sweepMinutes + leftEdge);
}

void respond(ProgramState& p, CurvePen& pen) {
    pen.y = toSingle((static_cast<double>(pen.y) - 1) - p.chart.yStep);
    pen.responseCount += 1;
    pen.runCount = toSingle(static_cast<double>(pen.runCount) + 1);
    drawCountLabels(p);
    p.sound.speakerClick();
    noteChartFull(p);
}

void setMarker(ProgramState& p, const CurvePen& pen, int color, std::string_view notes) {
    RecorderState& r = p.recorder;
    p.console.drawLine(r.penX, pen.y, r.penX, static_cast<double>(pen.y) - 10, color);
    r.markerCount += 1;
    p.sound.playNotes(notes);
}

}  // namespace

Single minuteSecondsAt(const RecorderState& r, Single clock) {
    return toSingle(secondsSince(clock, r.clockBase) + r.pauseCarry);
}

std::int32_t penColumnAt(const ProgramState& p, Single clock) {
    return toPixel(targetXFor(p, sweepElapsedAt(p.recorder, clock)));
}

bool sweepEndDue(const RecorderState& r) { return r.penX > rightEdge; }

double secondsSince(Single now, Single base) {
    double d = static_cast<double>(now) - base;
    // Only the fall at midnight is this large; a small step back is the clock's own.
    if (d < -secondsPerDay / 2) d += secondsPerDay;
    return d;
}

void startRecording(ProgramState& p) {
    RecorderState& r = p.recorder;
    r.penX = r.prevPenX = leftEdge;
    r.blackPen.y = r.blackPen.prevY = 390;
    r.redPen.prevY = 390;
    resetSweep(p);
}

void resetSweep(ProgramState& p) {
    RecorderState& r = p.recorder;
    r.penX = r.prevPenX = leftEdge;
    r.sweepElapsed = 0;
    r.targetX = 0;
    r.sweepMinute = 0;
    r.pauseCarry = 0;
    r.minuteSeconds = 0;
}

std::optional<RecorderExit> recordingPass(ProgramState& p, RecordingPacing& pacing) {
    RecorderState& r = p.recorder;
    Keyboard& keyboard = p.keyboard;
    p.log.poll();
    const long long reading = keyboard.readHundredths();
    r.minuteSeconds = minuteSecondsAt(r, Keyboard::clockAt(reading));
    const bool rolled = r.minuteSeconds > 60;
    if (rolled) {
        r.sweepMinute += 1;
        r.minuteSeconds = 0;
        r.pauseCarry = 0;
        r.clockBase = std::floor(keyboard.readClock());
    }
    r.lastKey = keyboard.pollKey(nextRecordingPass(p, pacing, reading, rolled));
    noteCapsLock(p);
    if (!r.firstPassDone) {
        r.firstPassDone = true;
        r.lastKey.assign(1, 'p');  // the first pass always pauses
    }
    pacing.keyTaken = !r.lastKey.empty();
    drawStatusLine(p, recordingSeconds(r, Keyboard::clockAt(reading)));
    if (sweepEndDue(r)) {
        logKey(p, r.lastKey);  // lost: the sweep ends first
        return RecorderExit::sweepEnd;
    }

    // The session's end comes before the pass's key, which the stage after it logs.
    const bool over = sessionOverAt(p, Keyboard::clockAt(reading));
    const std::string& key = over ? std::string() : r.lastKey;
    CurvePen* responded = nullptr;
    const CurvePen* marked = nullptr;
    if (key == "s") respond(p, *(responded = &r.blackPen));
    else if (key == "x" || key == "+") respond(p, *(responded = &r.redPen));
    else if (key == "m") setMarker(p, *(marked = &r.redPen), 4, "l23 n54");
    else if (key == "f") setMarker(p, *(marked = &r.blackPen), 0, "l23 n64");
    else if (key == "p") return RecorderExit::pause;
    else if (key == "\x1b") endProgram(p.sound);

    pacing.penReading = over ? reading : keyboard.readHundredths();
    r.sweepElapsed = sweepElapsedAt(r, Keyboard::clockAt(pacing.penReading));
    r.targetX = targetXFor(p, r.sweepElapsed);

    p.console.drawLine(r.prevPenX, r.redPen.prevY, r.penX, r.redPen.y, 12);
    if (r.redPen.runCount == 10) drawTenMark(p, r.redPen);
    p.console.drawLine(r.prevPenX, r.blackPen.prevY, r.penX, r.blackPen.y, 0);
    if (r.blackPen.runCount == 10) drawTenMark(p, r.blackPen);

    // Drawn first, then logged, with the columns this pass drew at.
    if (responded) logEvent(p, "response", key, responded);
    else if (marked) logEvent(p, "marker", key, marked);
    else logKey(p, key);

    r.prevPenX = r.penX;
    r.blackPen.prevY = r.blackPen.y;
    r.redPen.prevY = r.redPen.y;
    r.penX = toPixel(r.targetX);
    if (!over) return std::nullopt;
    // No later pass draws the column the session ended at.
    p.console.drawLine(r.prevPenX, r.redPen.y, r.penX, r.redPen.y, 12);
    p.console.drawLine(r.prevPenX, r.blackPen.y, r.penX, r.blackPen.y, 0);
    r.prevPenX = r.penX;
    return RecorderExit::sessionOver;
}

RecorderExit recordingLoop(ProgramState& p) {
    p.recorder.clockBase = p.keyboard.readClock();
    startRecordingClock(p);
    RecordingPacing pacing;
    for (;;)
        if (auto exit = recordingPass(p, pacing)) return *exit;
}

void endSweep(ProgramState& p) {
    RecorderState& r = p.recorder;
    stopRecordingClock(p);  // the loop's next entry starts a new clock base
    for (CurvePen* pen : {&r.blackPen, &r.redPen}) {
        pen->y = toSingle(static_cast<double>(pen->y) - 15);
        pen->prevY = toSingle(static_cast<double>(pen->prevY) - 15);
    }
    drawChartScale(p);
    resetSweep(p);
    noteChartFull(p);
    logEvent(p, "sweep");
}

}  // namespace skv
