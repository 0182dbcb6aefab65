#include "recorder/recording_time.h"

#include "recorder/recording_loop.h"

namespace skv {

double recordingSeconds(const RecorderState& r, Single now) {
    return r.recordedBefore + secondsSince(now, r.entryClock);
}

double recordingSeconds(ProgramState& p) { return recordingSeconds(p.recorder, p.keyboard.readClock()); }

void startRecordingClock(ProgramState& p) { p.recorder.entryClock = p.keyboard.readClock(); }

void stopRecordingClock(ProgramState& p) {
    RecorderState& r = p.recorder;
    r.recordedBefore = recordingSeconds(p);
    r.entryClock = p.keyboard.readClock();
}

}  // namespace skv
