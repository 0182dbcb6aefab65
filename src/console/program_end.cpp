/*
 * Silences the player first, since nothing after the throw runs.
 */
#include "console/program_end.h"

#include "console/runtime_error.h"

namespace skv {

void endProgram(Sound& sound) {
    sound.stopPlayer();
    throw ProgramEnd{0, EndCause::escape, {}};
}

}  // namespace skv
