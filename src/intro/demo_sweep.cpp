#include "intro/demo_sweep.h"

#include <cmath>

#include "console/program_end.h"
#include "recorder/chart_scale.h"

namespace skv {

namespace {

constexpr Single leftEdge = 90;
constexpr Single rightEdge = 600;
constexpr double advance = 0.07;  // pixels per pass: a sweep is 510 / 0.07 passes
constexpr Single tickBaseline = 310;
constexpr Single startY = 300;
constexpr double stepRise = 1.5;
constexpr double markerLength = 10;
constexpr int markerColor = 12;
constexpr int setupColor = 7;
constexpr int areaTop = 12, areaBottom = 22;
constexpr int helpRow = 15;
constexpr int numbersRow = 19;

// The demonstration pen's column; nothing outside the demonstration reads it.
struct DemoState {
    Single demoX = leftEdge;
};

// A whole number 1 ... range, the product formed in double before the floor.
std::int16_t randomUpTo(Keyboard& keyboard, int range) {
    return toInt16(std::floor(static_cast<double>(keyboard.randomUnit()) * range) + 1);
}

void startSweep(ProgramState& p, DemoState& d) {
    Console& console = p.console;
    console.setColor(setupColor);
    d.demoX = leftEdge;
    p.recorder.blackPen.y = tickBaseline;
    p.chart.sweepMinutes = 60;
    drawFineTicks(p);
    p.recorder.blackPen.y = startY;
    p.cycleColor = randomUpTo(p.keyboard, 15);
    // Blanking also wipes the tops of the ticks that reach into row 22.
    for (int row = areaTop; row <= areaBottom; ++row) {
        console.locate(row, 1);
        console.printText(Console::spaceString(79), LineEnding::newline);
    }
    console.locate(helpRow, 1);
    console.printText("ENTER = continue, Esc = end", LineEnding::newline);
}

void step(ProgramState& p, const DemoState& d) {
    CurvePen& pen = p.recorder.blackPen;
    pen.y = toSingle(pen.y - stepRise);
    // No blanking first: a shorter pair leaves the tail of the longer one behind it.
    p.console.locate(numbersRow);
    p.console.setColor(p.cycleColor);
    p.console.printNumber(d.demoX, LineEnding::stay);
    p.console.printNumber(pen.y, LineEnding::newline);
    p.sound.speakerClick();
}

// At the cursor wherever the last output left it, in the colour last set.
void setMarker(ProgramState& p, const DemoState& d) {
    const Single y = p.recorder.blackPen.y;
    p.console.drawLine(d.demoX, y, d.demoX, y - markerLength, markerColor);
    p.recorder.markerCount += 1;
    p.console.printText("mrk", LineEnding::stay);
    p.console.printNumber(std::int64_t{p.recorder.markerCount}, LineEnding::newline);
}

}  // namespace

void demoSweep(ProgramState& p) {
    DemoState d;
    RecorderState& r = p.recorder;
    startSweep(p, d);
    for (;;) {
        d.demoX = toSingle(d.demoX + advance);
        const std::int16_t randA = randomUpTo(p.keyboard, 99);
        const std::int16_t randB = randomUpTo(p.keyboard, 99);
        if (randA == randB) step(p, d);

        if (d.demoX > rightEdge) {
            d.demoX = leftEdge;
            r.blackPen.y = startY;
            r.markerCount = 0;
            startSweep(p, d);
            continue;  // this pass reads no key
        }

        // A line of length zero: one dot per pass, about 14 to a pixel column.
        r.blackPen.prevY = r.blackPen.y;
        p.console.drawLine(d.demoX, r.blackPen.prevY, d.demoX, r.blackPen.y, p.cycleColor);

        if (randA < 2 && randB < 3) setMarker(p, d);

        r.lastKey = p.keyboard.pollKey(NextPass::animation());
        if (r.lastKey == "\r" || r.lastKey == "h") return;
        if (r.lastKey == "\x1b") endProgram(p.sound);
    }
}

}  // namespace skv
