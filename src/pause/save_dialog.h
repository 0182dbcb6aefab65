#pragma once

#include "state/program_state.h"

namespace skv {

// A saved picture covers the screen's lines 0 to this one, the status line included.
constexpr int savedChartBottom = 415;

// Saves the chart under a typed name; true when a save was completed.
bool saveDialog(ProgramState& p);

}  // namespace skv
