#pragma once

#include "state/program_state.h"

namespace skv {

// Row 26 while recording: minutes, seconds, both counts and the sweep length.
void drawStatusLine(ProgramState& p);

}  // namespace skv
