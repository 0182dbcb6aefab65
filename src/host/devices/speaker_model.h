// The PC speaker as the program drives it: port 0x61's gate and speaker bits, timer
// channel 2's divisor (ports 0x43 and 0x42), and the note player's timer tick (channel 0
// at divisor 2048).
//
// Time belongs to the audio side. render() advances it by whole frames; every port write
// takes effect at a frame of that stream:
//   - writes from the program thread land at the start of the next render (on the SDL
//     host that is at most one audio buffer late);
//   - writes from the player's tick, which render() itself runs under the model's
//     mutex, land at the frame of that tick.
// While both port bits are set the synthesiser plays a square wave of 1193180 / divisor
// Hz, box-filtered to tame aliasing; a tone above hearing (divisor 18, the player's
// silence) is only its mean, i.e. nothing. Switching the speaker on starts a short pop
// that plays out even if the speaker is switched off again at once: that is the click,
// whose on and off writes otherwise fall between two renders and would never be heard.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "host/devices/speaker_event_log.h"

namespace skv {

// The timer's input clock as the program reckons its tones...
constexpr std::int64_t pitClockHz = 1193180;
// ...and the player's tick: one tick every 2048 / 1193182 s.
constexpr std::int64_t tickClockHz = 1193182;
constexpr std::int64_t playerTickDivisor = 2048;

// How the window hosts play the speaker: 48 kHz, mono, 16-bit, in 512-frame buffers (about
// 11 ms, so a click follows its key at once); their silent clock keeps the same pace.
constexpr int outputSampleRate = 48000;
constexpr std::size_t outputFramesPerBuffer = 512;

class SpeakerModel {
public:
    static constexpr std::int16_t amplitude = 8000;
    // The console bell, whose sound is the console's own choice: the PC BIOS's beep
    // pitch (divisor 1331, about 896 Hz) for a quarter of a second.
    static constexpr std::uint16_t bellDivisor = 1331;
    static constexpr int bellMs = 250;
    // Bells rung close together each sound whole, one after the other, with this much
    // quiet between them so that each is heard as its own; a few wait their turn, more are
    // dropped, so a key held down cannot queue a minute of bells.
    static constexpr int bellGapMs = 60;
    static constexpr int maxBellsWaiting = 4;
    // A click's pop: long enough to hear, short enough to stay a click.
    static constexpr int popMicroseconds = 750;

    // Ports, from the program thread or from the player's tick.
    void writePort61(std::uint8_t value);
    std::uint8_t readPort61() const;
    void writeTimerControl(std::uint8_t value);  // port 0x43
    void writeChannel2(std::uint8_t value);      // port 0x42: low byte, then high byte
    void writeChannel2Divisor(std::uint16_t divisor);  // both bytes, low first
    std::uint16_t channel2Divisor() const;

    // The console's bell: sounds on its own beside the speaker and never blocks; after the
    // bells already sounding or waiting.
    void bell();

    // The note player's tick: render() calls it every 2048 / 1193182 s of rendered time,
    // holding mutex(), the first call one full period after it is set. An empty function
    // stops it. It may write the ports and set or clear itself.
    void setPlayerTick(std::function<void()> tick);
    bool playerTickActive() const;
    // Frames from the next render's start to the frame in which the player's next tick
    // runs; nothing while no tick is set.
    std::optional<std::int64_t> framesToNextTick(int sampleRate) const;

    // Nothing sounds, nothing ticks and nothing waits for the next render: rendering would
    // only count frames. Then call `listener` (under mutex(), so keep it short) at the next
    // write, bell or tick that ends the quiet; an empty function stops that.
    bool quiet() const;
    void setQuietEndListener(std::function<void()> listener);
    // The modern "interrupts disabled": hold it while touching state the tick shares.
    std::recursive_mutex& mutex() const { return mutex_; }

    // Silences the output without changing any timing.
    void setMuted(bool muted);

    // Audio side: advances time by `frames` samples at `sampleRate`, writing mono
    // 16-bit samples to `out` (which may be null when nothing is to be heard).
    void render(std::int16_t* out, std::size_t frames, int sampleRate);

    // For tests: keep the last `capacity` events (off until called).
    void recordEvents(std::size_t capacity);
    std::vector<SpeakerEvent> events() const;
    std::uint64_t framesRendered() const;
    std::uint64_t playerTicks() const;

private:
    // What the synthesiser plays from: the ports as they stand at a frame.
    struct Wires {
        std::uint8_t port61 = 0;
        std::uint16_t divisor = 0;  // 0 counts as 65536, the timer's largest count
    };
    static bool speakerOn(std::uint8_t port61) { return (port61 & 3) == 3; }

    void changed(const Wires& before, SpeakerEventKind kind, std::uint32_t value);
    void apply(bool switchedOn);
    void log(SpeakerEventKind kind, std::uint32_t value);
    std::int32_t speakerSample(int sampleRate);
    std::int32_t bellSample(int sampleRate);

    mutable std::recursive_mutex mutex_;
    bool rendering_ = false;  // inside render(): writes come from the tick

    Wires written_;   // the latest writes; what reads return
    Wires sounding_;  // what the synthesiser plays now
    bool pending_ = false;
    bool pendingSwitchOn_ = false;
    bool lowByteNext_ = true;
    std::uint8_t lowByte_ = 0;

    std::int64_t tonePhase_ = 0;  // in 1/sampleRate timer clocks
    bool popPending_ = false;
    std::int64_t popFramesLeft_ = 0;
    int bellsWaiting_ = 0;
    std::int64_t bellFramesLeft_ = 0;  // the tone and the quiet after it
    std::int64_t bellPhase_ = 0;
    bool muted_ = false;

    void endQuiet();

    std::function<void()> tick_;
    std::function<void()> quietEnd_;
    std::int64_t tickAccumulator_ = 0;  // in 1/sampleRate tick clocks
    std::uint64_t ticks_ = 0;
    std::uint64_t frame_ = 0;

    std::optional<SpeakerEventLog> log_;
};

}  // namespace skv
