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

constexpr double pixelsPerSecond = 8.5;  // per minute of sweep length: 510 px in S x 60 s
constexpr double secondsPerDay = 86400;
// Passes at a key's instant before the one that acts on it: the first works the pens'
// column out at that instant, the second makes it the column the segment starts from.
constexpr int passesBeforeKey = 2;

// Seconds from the clock base to a reading, the days between them counted.
double secondsSinceBase(const RecorderState& r, std::int64_t reading) {
    return static_cast<double>(Keyboard::clockAt(reading)) - r.clockBase +
           secondsPerDay * static_cast<double>(Keyboard::dayOf(reading) - r.clockBaseDay);
}

Single sweepElapsedAt(const RecorderState& r, std::int64_t reading) {
    return toSingle(secondsSinceBase(r, reading) + 60.0 * r.sweepMinute + r.pauseCarry);
}

Single targetXFor(const ProgramState& p, Single sweepElapsed) {
    return toSingle(sweepElapsed * pixelsPerSecond / p.chart.sweepMinutes + chartLeftX);
}

// The first reading after `after`, up to `upTo`, at which `due` holds; `due` holds at
// `upTo` and, once it holds, at every later reading.
template <typename Due>
std::int64_t firstDue(std::int64_t after, std::int64_t upTo, Due due) {
    while (upTo - after > 1) {
        const std::int64_t middle = after + (upTo - after) / 2;
        (due(middle) ? upTo : after) = middle;
    }
    return upTo;
}

void setClockBase(RecorderState& r, std::int64_t reading, bool wholeSecond) {
    const Single clock = Keyboard::clockAt(reading);
    r.clockBase = wholeSecond ? std::floor(clock) : clock;
    r.clockBaseDay = Keyboard::dayOf(reading);
}

// What fell due between the last pass's reading and this one's, in the order it fell due,
// as passes at every reading would have had it: the minute rolls where its seconds first
// exceed 60 (again for every minute a stalled machine let pass), and the pens pass the
// edge where their column first exceeds 600, which ends the sweep in this pass (a roll
// after that instant is undone by the sweep's restart).
void catchUp(ProgramState& p, std::int64_t reading) {
    RecorderState& r = p.recorder;
    // The readings looked at: rolls after `after`; crossings after `crossAfter`, which
    // takes in the reading of a roll, whose pass works its column out after rolling.
    std::int64_t after = r.lastReading, crossAfter = after;
    std::int64_t rolledAt = -1;
    for (;;) {
        const bool rolls = minuteSecondsAt(r, reading) > 60;
        const std::int64_t rollAt =
            rolls ? firstDue(after, reading, [&](std::int64_t h) { return minuteSecondsAt(r, h) > 60; }) : reading + 1;
        // A crossing at this very reading is this pass's own, found when it works the column out.
        const std::int64_t before = std::min(rollAt, reading) - 1;
        if (!sweepEndDue(r) && before > crossAfter && penColumnAt(p, before) > chartRightX) {
            r.restartReading =
                firstDue(crossAfter, before, [&](std::int64_t h) { return penColumnAt(p, h) > chartRightX; });
            r.penX = penColumnAt(p, *r.restartReading);
            return;
        }
        if (!rolls) break;
        r.sweepMinute += 1;
        r.pauseCarry = 0;
        setClockBase(r, rollAt, true);
        after = rolledAt = rollAt;
        crossAfter = rollAt - 1;
    }
    r.minuteSeconds = rolledAt == reading ? 0 : minuteSecondsAt(r, reading);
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

// The key this pass acts on, if any: a key taken now waits for the passes at its instant.
std::string passKey(ProgramState& p, RecordingPacing& pacing) {
    RecorderState& r = p.recorder;
    if (r.heldKey) {
        if (r.holdPasses > 0) {
            --r.holdPasses;
            return {};
        }
        return *r.heldKey;
    }
    if (!r.firstPassDone) {
        // The first pass runs at the instant the loop was entered and always pauses; a key
        // read in it is dropped.
        p.keyboard.pollKey(NextPass::instant());
        r.firstPassDone = true;
        return "p";
    }
    std::string key = p.keyboard.pollKey(pacing.next);
    if (!key.empty()) {
        r.heldKey = std::move(key);
        r.holdPasses = passesBeforeKey - 1;
    }
    return {};
}

}  // namespace

Single minuteSecondsAt(const RecorderState& r, std::int64_t reading) {
    return toSingle(secondsSinceBase(r, reading) + r.pauseCarry);
}

std::int32_t penColumnAt(const ProgramState& p, std::int64_t reading) {
    return toPixel(targetXFor(p, sweepElapsedAt(p.recorder, reading)));
}

bool sweepEndDue(const RecorderState& r) { return r.penX > chartRightX; }

void startRecording(ProgramState& p) {
    RecorderState& r = p.recorder;
    r.penX = r.prevPenX = chartLeftX;
    r.blackPen.y = r.blackPen.prevY = penStartY;
    r.redPen.prevY = penStartY;
    resetSweep(p);
}

void resetSweep(ProgramState& p) {
    RecorderState& r = p.recorder;
    r.penX = r.prevPenX = chartLeftX;
    r.sweepElapsed = 0;
    r.targetX = 0;
    r.sweepMinute = 0;
    r.pauseCarry = 0;
    r.minuteSeconds = 0;
}

std::optional<RecorderExit> recordingPass(ProgramState& p, RecordingPacing& pacing) {
    RecorderState& r = p.recorder;
    p.log.poll();
    std::string key = passKey(p, pacing);
    const std::int64_t reading = p.keyboard.readHundredths();
    // The pass's rows carry its own instant, though a marker's notes hold the program on.
    const long long passMs = p.host.sessionMs();
    catchUp(p, reading);
    r.lastReading = reading;
    r.lastKey = key;
    noteCapsLock(p);
    drawStatusLine(p, recordingSeconds(r, reading));
    if (sweepEndDue(r)) {
        // A held key waits for the new sweep, and has all its passes at its instant there,
        // from the new sweep's columns: as when the sweep end's pass came before the key's.
        if (r.heldKey) r.holdPasses = passesBeforeKey;
        return RecorderExit::sweepEnd;
    }

    // The session's end comes before the key, held or taken, which the stage after it logs.
    const bool over = sessionOverAt(p, passMs);
    if (over) {
        if (key.empty() && r.heldKey) r.lastKey = *r.heldKey;
        key.clear();
    }
    if (!key.empty() || over) r.heldKey.reset();
    CurvePen* responded = nullptr;
    const CurvePen* marked = nullptr;
    if (key == "s") respond(p, *(responded = &r.blackPen));
    else if (key == "x" || key == "+") respond(p, *(responded = &r.redPen));
    else if (key == "m") setMarker(p, *(marked = &r.redPen), 4, "l23 n54");
    else if (key == "f") setMarker(p, *(marked = &r.blackPen), 0, "l23 n64");
    else if (key == "p") return RecorderExit::pause;
    else if (key == "\x1b") endProgram(p.sound);
    // The new count shows in the pass that counted it, with the curve's step.
    if (responded) drawStatusLine(p, recordingSeconds(r, reading));

    r.sweepElapsed = sweepElapsedAt(r, reading);
    r.targetX = targetXFor(p, r.sweepElapsed);

    p.console.drawLine(r.prevPenX, r.redPen.prevY, r.penX, r.redPen.y, 12);
    if (r.redPen.runCount == 10) drawTenMark(p, r.redPen);
    p.console.drawLine(r.prevPenX, r.blackPen.prevY, r.penX, r.blackPen.y, 0);
    if (r.blackPen.runCount == 10) drawTenMark(p, r.blackPen);

    // Drawn first, then logged, with the columns this pass drew at.
    if (responded) logEvent(p, "response", key, responded, passMs);
    else if (marked) logEvent(p, "marker", key, marked, passMs);
    else logKey(p, key, passMs);

    r.prevPenX = r.penX;
    r.blackPen.prevY = r.blackPen.y;
    r.redPen.prevY = r.redPen.y;
    const bool wasInside = !sweepEndDue(r);
    r.penX = toPixel(r.targetX);
    if (wasInside && sweepEndDue(r)) r.restartReading = reading;  // the pens passed the edge now
    if (over) {
        // No later pass draws the column the session ended at.
        p.console.drawLine(r.prevPenX, r.redPen.y, r.penX, r.redPen.y, 12);
        p.console.drawLine(r.prevPenX, r.blackPen.y, r.penX, r.blackPen.y, 0);
        r.prevPenX = r.penX;
        return RecorderExit::sessionOver;
    }
    pacing.keyTaken = !key.empty();
    pacing.next = nextRecordingPass(p, pacing, reading);
    return std::nullopt;
}

RecorderExit recordingLoop(ProgramState& p) {
    RecorderState& r = p.recorder;
    const std::int64_t entry = r.restartReading.value_or(p.keyboard.readHundredths());
    r.restartReading.reset();
    setClockBase(r, entry, false);
    r.lastReading = entry;
    startRecordingClock(r, entry);
    RecordingPacing pacing;
    for (;;)
        if (auto exit = recordingPass(p, pacing)) return *exit;
}

void endSweep(ProgramState& p) {
    RecorderState& r = p.recorder;
    const std::int64_t edge = r.restartReading.value_or(p.keyboard.readHundredths());
    r.restartReading = edge;
    stopRecordingClock(r, edge);  // the loop's next entry starts a new clock base there
    // The curves reach the edge, as passes at every reading draw them, though the pass that
    // found the pens past it came late (a marker's notes, a stalled machine).
    if (r.prevPenX < chartRightX) {
        p.console.drawLine(r.prevPenX, r.redPen.y, chartRightX, r.redPen.y, 12);
        p.console.drawLine(r.prevPenX, r.blackPen.y, chartRightX, r.blackPen.y, 0);
    }
    for (CurvePen* pen : {&r.blackPen, &r.redPen}) {
        pen->y = toSingle(static_cast<double>(pen->y) - sweepLift);
        pen->prevY = toSingle(static_cast<double>(pen->prevY) - sweepLift);
    }
    drawChartScale(p);
    resetSweep(p);
    noteChartFull(p);
    logEvent(p, "sweep", {}, nullptr, sessionMsAtHundredths(p.host.sessionStart(), edge));
}

}  // namespace skv
