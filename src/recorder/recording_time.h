// The true recording time: every second the recording loop ran, none of the pauses',
// across midnight. The status line and the session record both read it.
#pragma once

#include "state/program_state.h"

namespace skv {

// Seconds recorded up to the clock reading `now`.
double recordingSeconds(const RecorderState& r, Single now);
double recordingSeconds(ProgramState& p);

// The loop is entered (a new clock base) or left for the pause.
void startRecordingClock(ProgramState& p);
void stopRecordingClock(ProgramState& p);

}  // namespace skv
