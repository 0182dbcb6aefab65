#include "recorder/run_settings.h"

#include "recorder/chart_scale.h"
#include "recorder/recording_loop.h"

namespace skv {

namespace {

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

}  // namespace

void askRunSettings(ProgramState& p) {
    p.console.setScreenMode(ScreenMode::mode640x480);
    // The questions come with the line input; until then a one-minute sweep, 1 px a step.
    p.chart.sweepMinutes = 1;
    p.chart.yStep = 0;
    buildChart(p);
}

}  // namespace skv
