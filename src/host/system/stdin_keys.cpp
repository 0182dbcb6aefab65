/*
 * Hands out buffered input one byte at a time, reading more only once the buffer is empty.
 */
#include "host/system/stdin_keys.h"

namespace skv {

bool StdinKeys::poll() {
    if (buffer_.empty()) readAvailable();
    return !buffer_.empty();
}

std::optional<std::uint8_t> StdinKeys::take() {
    if (!poll()) return std::nullopt;
    const std::uint8_t byte = buffer_.front();
    buffer_.pop_front();
    return byte;
}

}  // namespace skv
