// The instruction screen: the keys explained in English and Norwegian and a sample of the
// 16 text colours, written on from wherever the demonstration left the cursor, then a
// wait for any key.
#pragma once

#include "state/program_state.h"

namespace skv {

// Returns on any key but Esc, which ends the program; the key is dropped.
void showInstructions(ProgramState& p);

}  // namespace skv
