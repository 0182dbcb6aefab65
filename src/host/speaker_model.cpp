#include "host/speaker_model.h"

#include <cstring>

namespace skv {

// Placeholder until the synthesiser lands: keeps the port state and the player's ticks.
void SpeakerModel::writePort61(std::uint8_t value) { port61_ = value; }
std::uint8_t SpeakerModel::readPort61() const { return port61_; }
void SpeakerModel::writeChannel2Divisor(std::uint16_t divisor) { divisor_ = divisor; }
void SpeakerModel::bell() {}
void SpeakerModel::setPlayerTick(std::function<void()> tick) { tick_ = std::move(tick); }
void SpeakerModel::setMuted(bool muted) { muted_ = muted; }
void SpeakerModel::render(std::int16_t* out, std::size_t frames, int) {
    if (out) std::memset(out, 0, frames * sizeof(std::int16_t));
}

}  // namespace skv
