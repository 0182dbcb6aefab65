// The recording loop. Every pass reads the clock and at most one key, rewrites the status
// line, ends the sweep past x = 600, carries out the key (a response shows its new count
// on the status line at once) and draws both pens' newest segment, which ends at the
// column worked out in the pass before.
//
// Clock model: the recording time of a sweep is the seconds since `clockBase`, plus the
// sweep's whole minutes, plus what the last pause carried over in `pauseCarry`. Entering
// the loop takes a fresh `clockBase`, so time spent paused is not counted. A minute roll
// moves the counted seconds into `sweepMinute`; a sweep restart zeroes it. The pens are
// placed by this model alone. The status line shows the true recording time
// (recording_time.h) instead: the model's roll-over drops a fraction of a second per
// minute and its sweep restart the rest of a minute, so its minutes and seconds are not
// the time recorded, and the model keeps no shown minutes or seconds of its own.
//
// One reading a pass: the session clock stands still within a pass, and every formula of
// the pass (the roll, the status line, the pens' column) takes that one reading, which the
// session log records with the pass's events. Readings count on past midnight, so a run
// across midnight goes on without a jump, however long.
//
// So that a chart follows from its log alone, nothing it shows depends on when a pass
// happened to run: a key is acted on by the third pass at the instant it was taken (the
// two before it work the pens' columns out at that instant, so its stroke stands at the
// column of that instant), and a minute roll and a sweep end take the instant at which
// they fell due, found from the readings, not that of the pass that noticed them. A key
// taken in the pass that ends a sweep is acted on in the new sweep.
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

// What a pass at `reading` (Keyboard::readHundredths) works out: the seconds into the
// minute and the pens' column (as the loop's state stands), and whether the pens are past
// the right edge.
Single minuteSecondsAt(const RecorderState& r, std::int64_t reading);
std::int32_t penColumnAt(const ProgramState& p, std::int64_t reading);
bool sweepEndDue(const RecorderState& r);

}  // namespace skv
