// The time scale drawn under the black pen at every sweep start: the start mark in the
// left margin and the tick families, whose spacing comes from the sweep length.
#pragma once

#include "program/program_state.h"

namespace skv {

void drawChartScale(ProgramState& p);
void drawFineTicks(ProgramState& p);
void drawStartMark(ProgramState& p);

}  // namespace skv
