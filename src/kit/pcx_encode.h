// Run-length coding of plane lines, and the plane lines of a screen line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "host/devices/screen.h"
#include "kit/pcx_header.h"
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

// Where a saved picture's blocks go: the file for savePcxRegion, memory for tests.
class PcxOutput {
public:
    virtual ~PcxOutput() = default;
    // True when all of the block was stored.
    virtual bool write(const std::uint8_t* data, std::size_t size) = 0;
    // The last block, possibly empty; true when it and everything before is safely stored.
    virtual bool writeLast(const std::uint8_t* data, std::size_t size) = 0;
};

// Writes the header and lines yMin to yMax of the header's rectangle (bytesPerLine
// bytes per plane line, at most screenBytesPerLine) through a 4,096-byte block, which is
// handed on whenever a plane line leaves fewer than 2 * bytesPerLine bytes free. A failed
// block gives -4, a failed last block the number of bytes it held (-4 if it was empty).
std::int16_t writePcxPicture(const Screen& screen, const PcxHeader& header, PcxOutput& output);

}  // namespace skv
