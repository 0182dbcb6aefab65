// What agreement takes from two logs: each curve's response times, its markers, the time
// each log recorded, and the two put on one time axis from 0 to the end of the time both
// cover.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "readers/agreement/agreement.h"
#include "console/basic_numbers.h"
#include "readers/rows/log_reader.h"
#include "readers/timeline/pause.h"

namespace skv {

enum class Alignment {
    recording,  // recording_s, pauses excluded: one start and one pause signal, or a video
    clock,      // the wall clock, only while both were recording: observers who pause on their own
};

constexpr std::array<const char*, 2> curveNames = {"black", "red"};

using Spans = std::vector<std::pair<std::int64_t, std::int64_t>>;  // closed [from, to], in order

// A response as the log has it: what an observer needs to find it again on a video.
struct ResponseTime {
    std::int64_t recordingMs = 0;
    std::int64_t sessionMs = 0;
};

struct ObserverLog {
    // Each curve's responses in order. Sixteen bytes a response, and what the aligned
    // times take (alignLogs), are what agreement keeps of a log.
    std::array<std::vector<ResponseTime>, 2> responses;
    std::array<int, 2> markers{};
    std::int64_t endRecordingMs = 0;     // the last row's recording time
    Spans recordingWall;                 // when it was recording, by the wall clock
    std::vector<Pause> pauses;           // the observer's, the one the log ends in too
    std::string observer, subject;       // empty when not named
    std::string startTime;               // the start row's time, as the log gives it
    std::int64_t startWallMs = 0, offsetMs = 0;  // its UTC milliseconds and UTC offset
    Single sweepMinutes = 1;
    std::int16_t yStep = 0;

    std::int64_t wallMsOf(const ResponseTime& r) const { return startWallMs + r.sessionMs; }
};

// Reads the rest of the log on its timeline; when `stop` is given and set meanwhile (from
// another thread), stops early with part of the log, which is then of no use.
ObserverLog observerLog(LogReader& log, const std::atomic<bool>* stop = nullptr);

struct AlignedLogs {
    // [log][curve]: the responses scored (aligned times inside the covered time), which of
    // the log's responses each is, and how many were left outside the covered time.
    std::array<std::array<TimesMs, 2>, 2> scored;
    std::array<std::array<std::vector<std::uint32_t>, 2>, 2> origin;
    std::array<std::array<std::int64_t, 2>, 2> outside{};
    std::int64_t coveredMs = 0;
    Spans commonWall;  // with the clock: the spans both were recording
};

// The two logs' responses on one time axis.
AlignedLogs alignLogs(const ObserverLog& a, const ObserverLog& b, Alignment alignment);

// The spans both lists cover.
Spans commonSpans(const Spans& a, const Spans& b);

}  // namespace skv
