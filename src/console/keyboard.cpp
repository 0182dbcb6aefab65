/*
 * Polls the host for a key after a single pass, and steps a 24-bit linear congruential generator.
 */
#include "console/keyboard.h"

#include <bit>

#include "console/runtime_error.h"

namespace skv {

std::string Keyboard::pollKey(NextPass next) {
    host_.pass(next);
    if (host_.endRequest() != EndRequest::none) throw endFor(host_.endRequest());
    // A key held down is one key here: its auto-repeat would count a response many times.
    while (auto key = host_.takeKey()) {
        if (!key->ctrlBreak && !key->repeat) return key->bytes;
    }
    if (host_.inputEnded()) throw ProgramEnd{0, EndCause::inputEnded, {}};
    return {};
}

void Keyboard::seedRandom(Single seed) {
    auto bits = std::bit_cast<std::uint64_t>(static_cast<double>(seed));
    auto w2 = static_cast<std::uint32_t>((bits >> 32) & 0xFFFF);
    auto w3 = static_cast<std::uint32_t>((bits >> 48) & 0xFFFF);
    // The old low byte survives, so the same seed can start different sequences.
    randomState_ = (randomState_ & 0xFF) | ((w2 ^ w3) << 8);
}

Single Keyboard::randomUnit() {
    // The product needs 64 bits before the modulus. The largest state, 16777215, still divides to
    // a float below 1.
    randomState_ = static_cast<std::uint32_t>((std::uint64_t{randomState_} * 16598013u + 12820163u) % 16777216u);
    return static_cast<Single>(randomState_ / 16777216.0);
}

}  // namespace skv
