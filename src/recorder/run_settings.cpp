/*
 * Takes the two typed settings, builds the empty chart from them and then writes the session's
 * start to the log. `buildChart` asks nothing itself, so `p.chart` has to be filled in before it
 * is called.
 */
#include "recorder/run_settings.h"

#include <algorithm>

#include "recorder/chart_scale.h"
#include "recorder/recording_loop.h"
#include "recorder/session_events.h"

namespace skv {

void buildChart(ProgramState& p) {
    p.console.clearScreen();
    p.kitStatus = p.kit.selectDisplay(7);
    p.kitStatus = p.kit.kitSetMode(1);
    p.kitStatus = p.kit.kitSetBackColor(15);
    p.kitStatus = p.kit.kitSelectFont(6, 0);
    p.kitStatus = p.kit.kitClearScreen(255, 2);
    p.recorder.blackPen.y = 390;
    p.recorder.redPen.y = 390;
    p.console.setColor(9);
    drawChartScale(p);
    startRecording(p);
}

void askRunSettings(ProgramState& p) {
    Console& c = p.console;
    c.setScreenMode(ScreenMode::mode640x480);
    c.setColor(3);
    c.locate(24);
    c.printText("(Duration of record in minutes.)", LineEnding::newline);
    c.locate(26, 39);
    c.printText("1            ", LineEnding::stay);
    c.locate(25);
    c.printText("", LineEnding::newline);
    Single minutes = p.lineInput.inputSingle("Antall minutter. (Kun hele minutter)");
    // Copied now, because the next input replaces the last line. The log gives the typed text
    // beside the number used, such as 0.5 typed and 1 after the clamp.
    const std::string minutesTyped = p.lineInput.lastLine();
    // Below one minute the chart would not move; far above the bound its ticks never end.
    p.chart.sweepMinutes = std::clamp(minutes, Single{1}, maxSweepMinutes);

    c.locate(24);
    c.printText("(Y axis increment.)                      ", LineEnding::newline);
    c.locate(26);
    c.printText("                  1                     ", LineEnding::stay);
    c.locate(25);
    c.printText("", LineEnding::newline);
    p.chart.yStep = p.lineInput.inputInt16("Y axis stigning.");
    buildChart(p);
    // Comes after `buildChart`, so that the start row carries the pens' heights on the new chart.
    logStart(p, minutesTyped, p.lineInput.lastLine());
}

}  // namespace skv
