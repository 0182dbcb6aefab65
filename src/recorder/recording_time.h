// The true recording time: every second the recording loop ran, none of the pauses',
// across midnight. The status line and the session record both read it.
#pragma once

#include <cstdint>

#include "state/program_state.h"

namespace skv {

// Seconds recorded up to the clock reading `now`.
double recordingSeconds(const RecorderState& r, Single now);
double recordingSeconds(ProgramState& p);

// A fixed-length session is over at the clock reading `now`.
bool sessionOverAt(const ProgramState& p, Single now);

// The loop is entered (a new clock base) or left for the pause.
void startRecordingClock(ProgramState& p);
void stopRecordingClock(ProgramState& p);

// What the status line shows for a recording time, counted in the clock's hundredths. A
// minute is done only once it is exceeded, as the old roll-over had it: 60.00 s shows as
// "Min = 0" "Sek = 60", 60.01 s as "Min = 1" "Sek = 0".
struct StatusTime {
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
    friend bool operator==(const StatusTime&, const StatusTime&) = default;
};
StatusTime statusTime(double seconds);

}  // namespace skv
