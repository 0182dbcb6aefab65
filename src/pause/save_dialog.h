#pragma once

#include "state/program_state.h"

namespace skv {

// Saves the chart under a typed name; true when a save was completed.
bool saveDialog(ProgramState& p);

}  // namespace skv
