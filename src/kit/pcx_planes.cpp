/*
 * Looks up the eight byte lanes of a plane byte in a table built at compile time.
 */
#include "kit/pcx_planes.h"

#include <array>

namespace skv {

namespace {

constexpr std::array<std::uint64_t, 256> spreadTable() {
    std::array<std::uint64_t, 256> table{};
    // Byte 0x81 gives 0x0100000000000001: lanes 0 and 7.
    for (unsigned b = 0; b < 256; ++b)
        for (unsigned i = 0; i < 8; ++i)
            if (b & (0x80u >> i)) table[b] |= std::uint64_t{1} << (8 * i);
    return table;
}

constexpr std::array<std::uint64_t, 256> spread = spreadTable();

}  // namespace

std::uint64_t spreadPlaneByte(std::uint8_t planeByte) { return spread[planeByte]; }

}  // namespace skv
