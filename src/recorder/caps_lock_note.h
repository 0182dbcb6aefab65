// With Caps Lock on, the observer's letters arrive in upper case, and upper-case letters
// are no commands: the window's title says so while the recording or the pause runs.
#pragma once

#include "state/program_state.h"

namespace skv {

// Cheap enough for every pass: the title changes only when Caps Lock does.
void noteCapsLock(ProgramState& p);

}  // namespace skv
