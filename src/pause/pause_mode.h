// The pause: the clock and the chart stand still while the pause line flickers on row 28;
// Enter or "p" resume, "s" saves, "l" draws the test text, Esc ends.
#pragma once

#include "state/program_state.h"

namespace skv {

// Returns when the recording resumes; the caller re-enters the recording loop.
void pauseMode(ProgramState& p);
void showKeyHelp(ProgramState& p);

}  // namespace skv
