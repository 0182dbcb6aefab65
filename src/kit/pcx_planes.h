// Between the screen's palette indices and the four bit planes a PCX line holds.
// Eight pixels travel as one 64-bit word, one byte lane per pixel, lane 0 the leftmost;
// in a plane byte the leftmost pixel is bit 7.
#pragma once

#include <array>
#include <cstdint>

namespace skv {

constexpr int pcxPlaneCount = 4;

std::uint64_t loadPixels8(const std::uint8_t* pixels);

// Plane byte p holds bit value 1 << p of each of the eight pixels.
std::array<std::uint8_t, pcxPlaneCount> splitPlanes8(std::uint64_t pixels);

// Lane i is 1 where bit 7 - i of the plane byte is set, else 0.
std::uint64_t spreadPlaneByte(std::uint8_t planeByte);

}  // namespace skv
