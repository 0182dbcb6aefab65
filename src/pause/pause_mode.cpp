#include "pause/pause_mode.h"

namespace skv {

// The pause screen is not built yet: the recording resumes at once.
void pauseMode(ProgramState& p) { p.recorder.pauseCarry = p.recorder.minuteSeconds; }

}  // namespace skv
