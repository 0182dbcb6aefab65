// Stands in for the audio callback when there is no sound device or sound is muted: it
// calls the speaker's render() with no output every 512 / 48000 s, on a schedule fixed
// to its start so that the note player keeps its pace without drifting. With nothing to
// hear, only the player's tick needs the time: while it is off the clock sleeps (a click
// or a bell wakes nothing), and the tick's start starts the schedule afresh.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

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
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool quietEnded_ = false;
    std::thread thread_;
};

}  // namespace skv
