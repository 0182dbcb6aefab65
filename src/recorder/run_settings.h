#pragma once

#include "state/program_state.h"

namespace skv {

// Asks the minutes per sweep and the Y step, then builds the empty chart and starts
// the recording state.
void askRunSettings(ProgramState& p);

// The empty chart for the settings already in `p.chart`: the kit set up, the screen
// white, both pens at their start, the first time scale, the recording state started.
void buildChart(ProgramState& p);

}  // namespace skv
