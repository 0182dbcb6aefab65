// The normal end of the program: the player stopped, everything given back, return code 0,
// the screen left as it is.
#pragma once

#include "console/sound.h"

namespace skv {

[[noreturn]] void endProgram(Sound& sound);

}  // namespace skv
