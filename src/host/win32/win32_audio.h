// The speaker's way out on Windows: a waveOut device at 48 kHz, mono, 16-bit, fed by a
// thread of its own with three 512-frame buffers (about 11 ms each, so a click follows its
// key at once), each rendered by the speaker model as the device hands it back. Muted, or
// with no device, the silent clock renders at the same pace instead, so the note player's
// timing is the same either way; a device that fails while playing hands over to it.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <mmsystem.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "host/devices/silent_clock.h"

namespace skv {

class SpeakerModel;

class Win32Audio {
public:
    static constexpr int buffers = 3;

    Win32Audio(SpeakerModel& speaker, bool mute);
    ~Win32Audio();
    Win32Audio(const Win32Audio&) = delete;
    Win32Audio& operator=(const Win32Audio&) = delete;

    bool hasDevice() const { return device_ != nullptr; }
    // From the program thread: a device that failed is closed and the silent clock takes over.
    void checkDevice();

private:
    bool openDevice(MMRESULT& result);
    void closeDevice();
    void run();
    bool queue(WAVEHDR& header);

    SpeakerModel& speaker_;
    HWAVEOUT device_ = nullptr;
    HANDLE done_ = nullptr;  // set by the device as it hands a buffer back
    std::array<WAVEHDR, buffers> headers_{};
    std::vector<std::int16_t> samples_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> failed_{false};
    std::thread thread_;
    std::unique_ptr<SilentClock> silentClock_;
};

}  // namespace skv
