/*
 * Draws each pen's count and its ten-mark in the left margin, at the pen's current height.
 */
#include "recorder/count_labels.h"

namespace skv {

namespace {

void drawLabel(ProgramState& p, const CurvePen& pen, int color, int x) {
    p.kitStatus = p.kit.kitSetColor(color);
    p.kitStatus = p.kit.kitMoveTo(x, toPixel(pen.y));
    p.kitStatus = p.kit.kitDrawText(integerText(pen.responseCount));
}

}  // namespace

void drawCountLabels(ProgramState& p) {
    drawLabel(p, p.recorder.blackPen, 0, 1);
    drawLabel(p, p.recorder.redPen, 4, 40);
}

void drawTenMark(ProgramState& p, CurvePen& pen) {
    p.console.drawLine(80, pen.y, 88, pen.y, 1);
    // recordingPass tests for exactly 10, so without the reset the mark at 20 would be missed.
    pen.runCount = 0;
}

}  // namespace skv
