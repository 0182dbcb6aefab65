// What the speaker was told and when, in the audio stream's own time: for tests that
// check notes, divisors and lengths without listening. Bounded: the oldest events go.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace skv {

enum class SpeakerEventKind {
    port61,        // value: the byte written to port 0x61
    timerControl,  // value: the control byte written to port 0x43
    divisor,       // value: channel 2's divisor, once both bytes are in (0 means 65536)
    playerTimer,   // value: 2048 when the player's tick starts, 0 when it stops
    bell,          // value: 0
};

struct SpeakerEvent {
    SpeakerEventKind kind = SpeakerEventKind::port61;
    std::uint32_t value = 0;
    std::uint64_t frame = 0;  // rendered frames before the event took effect
    std::uint64_t tick = 0;   // player ticks run before it
    friend bool operator==(const SpeakerEvent&, const SpeakerEvent&) = default;
};

class SpeakerEventLog {
public:
    explicit SpeakerEventLog(std::size_t capacity);

    void record(const SpeakerEvent& event);
    // Oldest first.
    std::vector<SpeakerEvent> events() const;
    std::size_t dropped() const { return dropped_; }

private:
    std::vector<SpeakerEvent> ring_;
    std::size_t capacity_;
    std::size_t next_ = 0;
    std::size_t dropped_ = 0;
};

}  // namespace skv
