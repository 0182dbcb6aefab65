// When the recording loop's next pass can first do something that an idle pass would not.
//
// Without a key, a pass's work is a function of its reading alone: the minute roll, the
// minutes and seconds the status line shows and the pens' column. Each of them only grows
// with the reading, so the first reading at which any differs is found by a search over the
// readings to come, made with the very functions the pass uses. A fixed session's end is
// a session millisecond of its own, which the wait never passes. A pass that has left work
// for the next one (a key's count to show, a new column to draw, a sweep end) lets the
// host skip nothing.
#pragma once

#include <cstdint>

#include "host/host.h"
#include "recorder/recording_time.h"
#include "state/program_state.h"

namespace skv {

// What a pass at one reading would work out, with the loop's state as it stands.
struct ClockView {
    bool minuteRolls = false;
    StatusTime status;
    std::int32_t penX = 0;
    friend bool operator==(const ClockView&, const ClockView&) = default;
};

ClockView clockViewAt(const ProgramState& p, std::int64_t reading);

// Kept by the loop from pass to pass; a fresh one at every entry.
struct RecordingPacing {
    bool keyTaken = true;               // the last pass carried out a key
    NextPass next = NextPass::now();    // what the host may do before the next pass
};

// Called at the end of a pass with its reading.
NextPass nextRecordingPass(const ProgramState& p, const RecordingPacing& pacing, std::int64_t reading);

}  // namespace skv
