/*
 * Keeps recorded time as finished stretches in hundredths plus the stretch since the entry
 * reading. Starting the clock sets that reading, and stopping it adds the stretch to the total.
 * The end of a fixed session is judged separately, in milliseconds.
 */
#include "recorder/recording_time.h"

#include <cmath>


namespace skv {

namespace {

constexpr std::int64_t hundredthsPerMinute = 6000;

std::int64_t hundredths(double seconds) { return seconds > 0 ? std::llround(seconds * 100) : 0; }

}  // namespace

double recordingSeconds(const RecorderState& r, std::int64_t now) {
    return static_cast<double>(r.recordedHundredths + (now - r.entryReading)) / 100.0;
}

bool sessionOverAt(const ProgramState& p, long long sessionMs) {
    return p.session.fixed() && p.recorder.recordingMs.msAt(sessionMs) >= p.session.endMs();
}

long long sessionEndMs(const ProgramState& p) { return p.recorder.recordingMs.sessionMsWhen(p.session.endMs()); }

void startRecordingClock(RecorderState& r, std::int64_t now) { r.entryReading = now; }

// What it counts is recorded, and the clock stands from the reading on.
void stopRecordingClock(RecorderState& r, std::int64_t now) {
    r.recordedHundredths += now - r.entryReading;
    // Moving the entry reading on keeps the stretch just added from counting twice.
    r.entryReading = now;
}

StatusTime statusTime(double seconds) {
    const std::int64_t h = hundredths(seconds);
    // Subtracting 1 leaves a full minute in the one before: 12000 gives 1 min 60 s, 12001 gives 2
    // min 0 s.
    const std::int64_t minutes = h > 0 ? (h - 1) / hundredthsPerMinute : 0;
    return {minutes, (h - minutes * hundredthsPerMinute) / 100};
}

}  // namespace skv
