// Run-length coding of plane lines, and the plane lines of a screen line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "host/screen.h"
#include "kit/pcx_planes.h"

namespace skv {

constexpr int screenBytesPerLine = screenWidth / 8;

using ScreenPlaneLines = std::array<std::array<std::uint8_t, screenBytesPerLine>, pcxPlaneCount>;

// Encodes one plane line on its own into out, which must have room for 2 * line.size()
// bytes (the worst case: every byte 0xC0 or above and unlike its neighbours).
// Returns the number of bytes written.
std::size_t encodePlaneLine(std::span<const std::uint8_t> line, std::uint8_t* out);

// The plane bytes of screen line y from byte column firstColumn on, `count` bytes per
// plane (at most screenBytesPerLine); columns past the right edge read as 0.
ScreenPlaneLines screenPlaneLines(const Screen& screen, int y, int firstColumn, int count);

}  // namespace skv
