#pragma once

#include "state/program_state.h"

namespace skv {

// Asks the minutes per sweep and the Y step, then builds the empty chart and starts
// the recording state.
void askRunSettings(ProgramState& p);

}  // namespace skv
