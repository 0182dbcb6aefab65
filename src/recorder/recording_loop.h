// The recording loop. Every pass reads the clock and at most one key, rewrites the status
// line, ends the sweep past x = 600, carries out the key and draws both pens' newest
// segment, which ends at the column worked out in the pass before.
//
// Clock model: the recording time of a sweep is the seconds since `clockBase`, plus the
// sweep's whole minutes, plus what the last pause carried over in `pauseCarry`. Entering
// the loop takes a fresh `clockBase`, so time spent paused is not counted. A minute roll
// moves the counted seconds into `sweepMinute`; a sweep restart zeroes it. The pens are
// placed by this model alone. The status line shows the true recording time
// (recording_time.h) instead: the model's roll-over drops a fraction of a second per
// minute and its sweep restart the rest of a minute, so its minutes and seconds are not
// the time recorded, and the model keeps no shown minutes or seconds of its own. The
// clock's fall to 0 at midnight is unwrapped, so a run across midnight goes on without a
// jump.
#pragma once

#include <optional>

#include "state/program_state.h"

namespace skv {

enum class RecorderExit { pause, sweepEnd, sessionOver };

void startRecording(ProgramState& p);
void resetSweep(ProgramState& p);
// Runs passes from the loop's entry step until the pause, a sweep end or the end of a
// fixed-length session. The pass that reaches the session's end acts on no key (the
// stage after it logs the key) and draws the pens to where that time puts them.
RecorderExit recordingLoop(ProgramState& p);
struct RecordingPacing;
// One pass; `pacing` carries what the next pass's wake is worked out from.
std::optional<RecorderExit> recordingPass(ProgramState& p, RecordingPacing& pacing);
// Lifts the pens 15 px, draws the new scale and starts the next sweep.
void endSweep(ProgramState& p);

// What a pass reading `clock` works out: the seconds into the minute and the pens' column
// (as the loop's state stands), and whether the pens are past the right edge.
Single minuteSecondsAt(const RecorderState& r, Single clock);
std::int32_t penColumnAt(const ProgramState& p, Single clock);
bool sweepEndDue(const RecorderState& r);

// Seconds of recording time from `base` to `now`, across midnight too.
double secondsSince(Single now, Single base);

}  // namespace skv
