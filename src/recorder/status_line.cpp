/*
 * Writes row 26 field by field at fixed columns, with the time split by `statusTime` and the
 * counts and sweep length read from the state.
 */
#include "recorder/status_line.h"

#include "recorder/recording_time.h"

namespace skv {

// The loop's pacing compares the same `statusTime` result to choose the next wake. Anything else
// shown here that moves with the clock has to go into `ClockView` as well, or it may be redrawn
// late.
void drawStatusLine(ProgramState& p, double recordedSeconds) {
    Console& c = p.console;
    const RecorderState& r = p.recorder;
    const StatusTime shown = statusTime(recordedSeconds);
    c.locate(26, 1);
    c.setColor(9);
    c.printText("Min =", LineEnding::stay);
    c.printNumber(shown.minutes, LineEnding::newline);
    c.locate(26, 12);
    c.printText("Sek =", LineEnding::stay);
    c.printNumber(static_cast<Single>(shown.seconds), LineEnding::newline);
    c.locate(26, 23);
    c.printText("Responser: ", LineEnding::stay);
    c.setColor(15);
    c.printText("s =", LineEnding::stay);
    c.printNumber(std::int64_t{r.blackPen.responseCount}, LineEnding::stay);
    c.setColor(12);
    c.printText("x =", LineEnding::stay);
    c.printNumber(std::int64_t{r.redPen.responseCount}, LineEnding::newline);
    c.locate(26, 53);
    c.setColor(9);
    c.printText("X akse =", LineEnding::stay);
    c.printNumber(p.chart.sweepMinutes, LineEnding::stay);
    c.printText("minute(s).", LineEnding::stay);
}

}  // namespace skv
