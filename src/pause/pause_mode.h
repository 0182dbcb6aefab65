#pragma once

#include "program/program_state.h"

namespace skv {

// Holds the recording until Enter or "p"; returns when the recording resumes.
void pauseMode(ProgramState& p);

}  // namespace skv
