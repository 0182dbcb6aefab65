#include "kit/pcx_planes.h"

namespace skv {

namespace {

constexpr std::uint64_t laneOnes = 0x0101010101010101u;
// Multiplying lane bits by this gathers lane i's bit into bit 63 - i, with no carries.
constexpr std::uint64_t gatherLanes = 0x8040201008040201u;

constexpr std::array<std::uint64_t, 256> spreadTable() {
    std::array<std::uint64_t, 256> table{};
    for (unsigned b = 0; b < 256; ++b)
        for (unsigned i = 0; i < 8; ++i)
            if (b & (0x80u >> i)) table[b] |= std::uint64_t{1} << (8 * i);
    return table;
}

constexpr std::array<std::uint64_t, 256> spread = spreadTable();

}  // namespace

std::uint64_t loadPixels8(const std::uint8_t* pixels) {
    std::uint64_t word = 0;
    for (int i = 7; i >= 0; --i) word = word << 8 | pixels[i];
    return word;
}

std::array<std::uint8_t, pcxPlaneCount> splitPlanes8(std::uint64_t pixels) {
    std::array<std::uint8_t, pcxPlaneCount> planes{};
    for (int p = 0; p < pcxPlaneCount; ++p)
        planes[p] = static_cast<std::uint8_t>((((pixels >> p) & laneOnes) * gatherLanes) >> 56);
    return planes;
}

std::uint64_t spreadPlaneByte(std::uint8_t planeByte) { return spread[planeByte]; }

}  // namespace skv
