// The program's first screen: the banner on the 640 x 350 screen, then the demonstration.
#pragma once

#include "state/program_state.h"

namespace skv {

// Seeds the random generator from the clock, writes the banner and runs the
// demonstration until Enter or "h"; Esc ends the program.
void showTitleScreen(ProgramState& p);

}  // namespace skv
