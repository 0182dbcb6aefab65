#pragma once

#include "state/program_state.h"

namespace skv {

// Row 26 while recording: the minutes and seconds of `recordedSeconds` (the true
// recording time), both counts and the sweep length.
void drawStatusLine(ProgramState& p, double recordedSeconds);

}  // namespace skv
