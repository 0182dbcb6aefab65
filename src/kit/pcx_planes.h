// Between the screen's palette indices and the four bit planes a PCX line holds.
// Eight pixels travel as one 64-bit word, one byte lane per pixel, lane 0 the leftmost;
// in a plane byte the leftmost pixel is bit 7. Inline: they run once per screen byte.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace skv {

constexpr int pcxPlaneCount = 4;

inline std::uint64_t loadPixels8(const std::uint8_t* pixels) {
    std::uint64_t word = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&word, pixels, sizeof word);
    } else {
        for (int i = 7; i >= 0; --i) word = word << 8 | pixels[i];
    }
    return word;
}

// The plane byte of bit value 1 << plane of the eight pixels.
inline std::uint8_t planeByte8(std::uint64_t pixels, int plane) {
    constexpr std::uint64_t laneOnes = 0x0101010101010101u;
    // Multiplying lane bits by this gathers lane i's bit into bit 63 - i, with no carries.
    constexpr std::uint64_t gatherLanes = 0x8040201008040201u;
    return static_cast<std::uint8_t>((((pixels >> plane) & laneOnes) * gatherLanes) >> 56);
}

// Lane i is 1 where bit 7 - i of the plane byte is set, else 0.
std::uint64_t spreadPlaneByte(std::uint8_t planeByte);

}  // namespace skv
