// The time scale drawn under the black pen at every sweep start: the start mark in the
// left margin and the tick families, whose spacing comes from the sweep length.
#pragma once

#include <vector>

#include "state/program_state.h"

namespace skv {

void drawChartScale(ProgramState& p);
void drawFineTicks(ProgramState& p);
void drawStartMark(ProgramState& p);

// The x positions of one tick family: spacing numerator / divisor (the divisor is the
// sweep length, or four times it for the 15-second ticks).
std::vector<Single> tickPositions(double numerator, double divisor);

}  // namespace skv
