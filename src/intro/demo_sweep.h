// The title screen's demonstration: a pen creeping across rows 12 to 22, stepping up at
// random and now and then setting a marker, sweep after sweep until Enter or "h".
#pragma once

#include "state/program_state.h"

namespace skv {

// Returns on Enter or "h"; Esc ends the program. Leaves cycleColor at the last sweep's
// colour, which the pause counts on from.
void demoSweep(ProgramState& p);

}  // namespace skv
