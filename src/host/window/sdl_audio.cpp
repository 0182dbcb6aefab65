#include "host/window/sdl_audio.h"

#include <cstdint>
#include <iostream>

#include "host/devices/speaker_model.h"
#include "host/window/quiet_stderr.h"

namespace skv {

SdlAudio::SdlAudio(SpeakerModel& speaker, bool mute) : speaker_(speaker), mute_(mute) {
    speaker_.setMuted(mute);
    silentClock_ = std::make_unique<SilentClock>(speaker_, outputSampleRate, outputFramesPerBuffer);
}

void SdlAudio::start() {
    if (mute_ || started_) return;
    started_ = true;
    {
        const QuietStderr quiet;
        subsystemStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (subsystemStarted_) openDevice();
    }
    if (!device_) std::cerr << "skalventor: no sound device (" << SDL_GetError() << "); running silent\n";
    stopSubsystemUnlessPlaying();
}

SdlAudio::~SdlAudio() {
    closeDevice();
    silentClock_.reset();
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::openDevice() {
    SDL_AudioSpec wanted{};
    wanted.freq = outputSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = static_cast<Uint16>(outputFramesPerBuffer);
    wanted.callback = &SdlAudio::fill;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the device really takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (!device_) return;
    // The device's callback takes over from the silent clock: never both at once.
    silentClock_.reset();
    SDL_PauseAudioDevice(device_, 0);
}

void SdlAudio::closeDevice() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);  // returns once the callback has finished
    device_ = 0;
}

void SdlAudio::deviceRemoved(SDL_AudioDeviceID device) {
    if (device == 0 || device != device_) return;
    closeDevice();
    stopSubsystemUnlessPlaying();
    silentClock_ = std::make_unique<SilentClock>(speaker_, outputSampleRate, outputFramesPerBuffer);
}

// With no device the audio subsystem would only keep polling for new ones (ALSA's hotplug
// thread wakes ten times a second), and a device that turns up is never used.
void SdlAudio::stopSubsystemUnlessPlaying() {
    if (device_ || !subsystemStarted_) return;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
}

void SDLCALL SdlAudio::fill(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    const std::size_t frames = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
    audio->speaker_.render(reinterpret_cast<std::int16_t*>(stream), frames, outputSampleRate);
}

}  // namespace skv
