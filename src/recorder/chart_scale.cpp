#include "recorder/chart_scale.h"

namespace skv {

namespace {

constexpr int scaleColor = 1;

void drawTickFamily(ProgramState& p, double spacingDivisor, double numerator, int from, int to) {
    const double baseY = p.recorder.blackPen.y;
    for (Single x : tickPositions(numerator, spacingDivisor))
        p.console.drawLine(x, baseY + from, x, baseY + to, scaleColor);
}

}  // namespace

// From x = 90 while the running single-precision sum stays within 600, so the last
// stroke lands where the sum lands, not where exact arithmetic would put it.
std::vector<Single> tickPositions(double numerator, double divisor) {
    const Single step = toSingle(numerator / divisor);
    std::vector<Single> positions;
    for (Single x = 90; x <= 600; x = toSingle(static_cast<double>(x) + step)) positions.push_back(x);
    return positions;
}

void drawStartMark(ProgramState& p) {
    const double y = p.recorder.blackPen.y;
    p.console.drawLine(70, y, 88, y, scaleColor);
}

void drawFineTicks(ProgramState& p) {
    const double minutes = p.chart.sweepMinutes;
    drawTickFamily(p, minutes, 7650, 5, -10);
    if (minutes > 120) return;
    drawTickFamily(p, minutes, 510, 2, 7);
    if (minutes > 30) return;
    drawTickFamily(p, minutes * 4, 510, 4, 2);
}

void drawChartScale(ProgramState& p) {
    const double minutes = p.chart.sweepMinutes;
    drawStartMark(p);
    drawTickFamily(p, minutes, 30600, 13, -380);
    drawTickFamily(p, minutes, 15300, 10, -13);
    if (minutes <= 240) drawFineTicks(p);
}

}  // namespace skv
