// The response scale in the left margin: both counts at their pens' heights, and a blue
// mark at every tenth response of a curve.
#pragma once

#include "state/program_state.h"

namespace skv {

void drawCountLabels(ProgramState& p);
void drawTenMark(ProgramState& p, CurvePen& pen);

}  // namespace skv
