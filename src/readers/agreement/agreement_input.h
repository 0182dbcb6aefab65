// What agreement takes from two logs: each curve's response times, its markers, the time
// each log recorded, and the two put on one time axis from 0 to the end of the time both
// cover.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "readers/agreement/agreement.h"
#include "console/basic_numbers.h"
#include "readers/rows/log_reader.h"

namespace skv {

enum class Alignment {
    recording,  // recording_s, pauses excluded: one start and one pause signal, or a video
    clock,      // the wall clock, only while both were recording: observers who pause on their own
};

constexpr std::array<const char*, 2> curveNames = {"black", "red"};

using Spans = std::vector<std::pair<std::int64_t, std::int64_t>>;  // closed [from, to], in order

struct ObserverLog {
    // Each curve's responses on the alignment's clock: in recording time, or by the wall
    // clock. Eight bytes a response are what agreement keeps of a log.
    std::array<TimesMs, 2> responseMs;
    std::array<int, 2> markers{};
    std::int64_t endRecordingMs = 0;     // the last row's recording time
    Spans recordingWall;                 // when it was recording, by the wall clock
    std::string observer;                // empty when not named
    Single sweepMinutes = 1;
    std::int16_t yStep = 0;
};

// Reads the rest of the log on its timeline, keeping the times `alignment` puts on one axis.
ObserverLog observerLog(LogReader& log, Alignment alignment);

struct AlignedLogs {
    // [log][curve]: the responses scored (aligned times inside the covered time), and those
    // left outside it.
    std::array<std::array<TimesMs, 2>, 2> scored;
    std::array<std::array<std::int64_t, 2>, 2> outside{};
    std::int64_t coveredMs = 0;
    Spans commonWall;  // with the clock: the spans both were recording
};

// Takes the response times out of the logs (they are the aligned ones' now): agreement
// keeps one copy of them.
AlignedLogs alignLogs(ObserverLog& a, ObserverLog& b, Alignment alignment);

// The spans both lists cover.
Spans commonSpans(const Spans& a, const Spans& b);

}  // namespace skv
