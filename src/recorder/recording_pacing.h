// When the recording loop's next pass can first do something that an idle pass would not.
//
// Without a key, a pass's work is a function of the clock reading alone: the minute roll,
// the minutes and seconds the status line shows, the pens' column and a fixed session's
// end. Each of them only grows with the clock, so the first reading at which any differs
// is found by a search over the readings to come, made with the very functions the pass uses. A pass that has left work for the next
// one (a key's count to show, a new column to draw, a sweep end, a roll, a status line
// that changed since the last pass drew it) lets the host skip nothing.
#pragma once

#include <cstdint>
#include <optional>

#include "host/host.h"
#include "recorder/recording_time.h"
#include "state/program_state.h"

namespace skv {

// What a pass at one clock reading would work out, with the loop's state as it stands.
struct ClockView {
    bool minuteRolls = false;
    StatusTime status;
    std::int32_t penX = 0;
    bool sessionOver = false;
    friend bool operator==(const ClockView&, const ClockView&) = default;
};

ClockView clockViewAt(const ProgramState& p, long long hundredths);

// Kept by the loop from pass to pass; a fresh one at every entry.
struct RecordingPacing {
    std::optional<ClockView> lastView;  // at the previous pass's first reading
    bool keyTaken = true;               // the last pass carried out a key
    long long penReading = -1;          // the reading the pens' column came from
};

// Called with the pass's first reading, after a roll (if any) was made; `rolled` says so.
NextPass nextRecordingPass(const ProgramState& p, RecordingPacing& pacing, long long reading, bool rolled);

}  // namespace skv
