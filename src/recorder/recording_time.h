// The true recording time: every second the recording loop ran, none of the pauses',
// across midnight, counted in the session clock's readings. The status line reads it.
#pragma once

#include <cstdint>

#include "state/program_state.h"

namespace skv {

// Seconds recorded up to the reading `now` (Keyboard::readHundredths).
double recordingSeconds(const RecorderState& r, std::int64_t now);

// A fixed-length session is over at the session millisecond `sessionMs`.
bool sessionOverAt(const ProgramState& p, long long sessionMs);
// The session millisecond at which a fixed-length session that is recording is over.
long long sessionEndMs(const ProgramState& p);

// The loop is entered (a new clock base) or left for the pause or a sweep end, at a reading.
void startRecordingClock(RecorderState& r, std::int64_t now);
void stopRecordingClock(RecorderState& r, std::int64_t now);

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
