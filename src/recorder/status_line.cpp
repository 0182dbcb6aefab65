#include "recorder/status_line.h"

#include <cmath>

namespace skv {

void drawStatusLine(ProgramState& p) {
    Console& c = p.console;
    const RecorderState& r = p.recorder;
    c.locate(26, 1);
    c.setColor(9);
    c.printText("Min =", LineEnding::stay);
    c.printNumber(std::int64_t{r.minutesShown}, LineEnding::newline);
    c.locate(26, 12);
    c.printText("Sek =", LineEnding::stay);
    c.printNumber(toSingle(std::floor(r.secondsOffset + static_cast<double>(r.minuteSeconds))), LineEnding::newline);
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
