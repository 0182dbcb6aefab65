// The speaker's way out: an SDL audio device at 48 kHz, mono, 16-bit, 512-frame buffers
// (about 11 ms, so a click follows its key at once), whose callback renders the speaker.
// Muted, or with no device, a silent clock calls render() at the same pace instead, so the
// note player's timing is the same either way. The device is opened only when asked
// (once the window shows its first frame): finding one can take a tenth of a second where
// no sound server runs, and the silent clock keeps the pace until then.
#pragma once

#include <SDL.h>

#include <memory>

#include "host/devices/silent_clock.h"

namespace skv {

class SpeakerModel;

class SdlAudio {
public:

    SdlAudio(SpeakerModel& speaker, bool mute);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Looks for the sound device, unless muted; once only. Without one the silent clock
    // goes on, and standard error says so.
    void start();

    bool hasDevice() const { return device_ != 0; }
    // The device went away (unplugged): carry on with the silent clock.
    void deviceRemoved(SDL_AudioDeviceID device);

private:
    static void SDLCALL fill(void* self, Uint8* stream, int bytes);
    void openDevice();
    void closeDevice();
    void stopSubsystemUnlessPlaying();

    SpeakerModel& speaker_;
    const bool mute_;
    bool started_ = false;
    bool subsystemStarted_ = false;
    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<SilentClock> silentClock_;
};

}  // namespace skv
