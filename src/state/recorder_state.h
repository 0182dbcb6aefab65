// The recorder's shared records: the run settings, the two pens and everything the
// recording loop keeps between passes (read and written by the pause and the labels too).
// Counts and minutes are wider than the 16-bit fields they stand for, so a long run
// neither overflows nor wraps; what is shown is the same for every value that fits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "console/basic_numbers.h"
#include "log/recording_clock.h"
#include "state/shown_status.h"

namespace skv {

// Beyond this a sweep's tick families would run to millions of strokes.
constexpr Single maxSweepMinutes = 100000;

// A sweep's geometry, shared by the recorder and the log's readers: the pens start at
// x 90 and y 390, a column past 600 ends the sweep, and each new sweep lifts them 15 px.
constexpr int chartLeftX = 90;
constexpr int chartRightX = 600;
constexpr Single penStartY = 390;
constexpr Single sweepLift = 15;

struct ChartSettings {
    Single sweepMinutes = 1;
    std::int16_t yStep = 0;
};

struct CurvePen {
    Single y = 390;
    Single prevY = 390;
    std::int32_t responseCount = 0;
    Single runCount = 0;
};

struct RecorderState {
    CurvePen blackPen;
    CurvePen redPen;
    std::int32_t penX = 90;
    std::int32_t prevPenX = 90;
    Single targetX = 0;
    Single sweepElapsed = 0;
    Single clockBase = 0;
    // The day of the reading `clockBase` was taken from (Keyboard::dayOf): with it, a
    // recording across midnight counts its time on.
    std::int64_t clockBaseDay = 0;
    Single minuteSeconds = 0;
    Single pauseCarry = 0;
    std::int32_t sweepMinute = 0;
    bool firstPassDone = false;
    std::string lastKey;
    std::int32_t markerCount = 0;
    // The true recording time, pauses excluded, in the readings' hundredths: what was
    // recorded before the loop was last entered, and the reading at that entry.
    std::int64_t recordedHundredths = 0;
    std::int64_t entryReading = 0;
    // The same on the session clock, from the resume to the pause as the log has them:
    // what a fixed-length session's end is measured on.
    RecordingClock recordingMs;
    // The reading of the last pass, and where the loop's next entry takes its clock base
    // when that is not the entry's own reading (the instant a sweep ended).
    std::int64_t lastReading = 0;
    std::optional<std::int64_t> restartReading;
    // A key taken and not yet acted on: it waits for the passes at its own instant, and
    // past a sweep end.
    std::optional<std::string> heldKey;
    int holdPasses = 0;
    // How many pauses there were; the first is the one every recording begins in.
    std::int32_t pauses = 0;
    ShownStatus status;
};

}  // namespace skv
