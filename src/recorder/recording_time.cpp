#include "recorder/recording_time.h"

#include <cmath>

#include "recorder/recording_loop.h"

namespace skv {

namespace {

constexpr std::int64_t hundredthsPerMinute = 6000;

std::int64_t hundredths(double seconds) { return seconds > 0 ? std::llround(seconds * 100) : 0; }

}  // namespace

double recordingSeconds(const RecorderState& r, Single now) {
    return r.recordedBefore + secondsSince(now, r.entryClock);
}

double recordingSeconds(ProgramState& p) { return recordingSeconds(p.recorder, p.keyboard.readClock()); }

bool sessionOverAt(const ProgramState& p, Single now) {
    return p.session.fixed() && hundredths(recordingSeconds(p.recorder, now)) >= p.session.endHundredths();
}

void startRecordingClock(ProgramState& p) { p.recorder.entryClock = p.keyboard.readClock(); }

// One reading: what it counts is recorded, and the clock stands from it on.
void stopRecordingClock(ProgramState& p) {
    RecorderState& r = p.recorder;
    const Single now = p.keyboard.readClock();
    r.recordedBefore = recordingSeconds(r, now);
    r.entryClock = now;
}

StatusTime statusTime(double seconds) {
    const std::int64_t h = hundredths(seconds);
    const std::int64_t minutes = h > 0 ? (h - 1) / hundredthsPerMinute : 0;
    return {minutes, (h - minutes * hundredthsPerMinute) / 100};
}

}  // namespace skv
