// The PC speaker as the program drives it: port 0x61's gate and speaker bits and timer
// channel 2's divisor, plus the note player's timer tick (channel 0 at divisor 2048).
// The program thread writes the ports; the audio side (SDL's callback, or the script
// host's virtual clock) calls render(), which runs the player ticks and turns the port
// state into a square wave of 1193180 / divisor Hz while both bits are set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>

namespace skv {

class SpeakerModel {
public:
    // Program thread.
    void writePort61(std::uint8_t value);
    std::uint8_t readPort61() const;
    void writeChannel2Divisor(std::uint16_t divisor);
    void bell();

    // The note player's tick, called from render() about every 2048 / 1193182 s while
    // set; an empty function stops it. Guard shared state with mutex().
    void setPlayerTick(std::function<void()> tick);
    std::mutex& mutex() { return mutex_; }

    void setMuted(bool muted);

    // Audio side: advances time by `frames` samples at `sampleRate`, writing mono
    // 16-bit samples to `out` (which may be null when nothing is to be heard).
    void render(std::int16_t* out, std::size_t frames, int sampleRate);

private:
    mutable std::mutex mutex_;
    std::uint8_t port61_ = 0;
    std::uint16_t divisor_ = 0;
    std::function<void()> tick_;
    bool muted_ = false;
};

}  // namespace skv
