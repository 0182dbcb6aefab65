// Stands in for the audio callback when there is no sound device or sound is muted: it
// calls the speaker's render() with no output every 512 / 48000 s, on a schedule fixed
// to its start so that the note player keeps its pace without drifting. With nothing to
// hear, only the player's tick needs the time: while it is off the clock sleeps (a click
// or a bell wakes nothing), and the tick's start starts the schedule afresh.
#pragma once

#include <cstddef>

#include "host/devices/worker_thread.h"

namespace skv {

class SpeakerModel;

class SilentClock {
public:
    SilentClock(SpeakerModel& speaker, int sampleRate, std::size_t framesPerBlock);
    ~SilentClock();
    SilentClock(const SilentClock&) = delete;
    SilentClock& operator=(const SilentClock&) = delete;

private:
    void run();

    SpeakerModel& speaker_;
    const int sampleRate_;
    const std::size_t framesPerBlock_;
    bool quietEnded_ = false;
    WorkerThread thread_;
};

}  // namespace skv
