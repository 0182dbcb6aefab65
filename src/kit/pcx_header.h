// The 128-byte header of a PCX picture: the fields we write and the few we read back.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "host/devices/screen.h"

namespace skv {

namespace pcx {
constexpr std::size_t headerSize = 128;
constexpr std::uint8_t manufacturerZsoft = 10;
constexpr std::uint8_t runMark = 0xC0;  // top two bits set: a count byte
constexpr int maxRun = 63;
}  // namespace pcx

struct PcxHeader {
    std::uint8_t manufacturer = pcx::manufacturerZsoft;
    std::uint8_t version = 5;
    std::uint8_t encoding = 1;
    std::uint8_t bitsPerPixel = 1;
    std::uint16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::uint16_t horizontalResolution = screenWidth;
    std::uint16_t verticalResolution = screenMaxHeight;
    std::array<Rgb, 16> palette{};
    std::uint8_t planes = 4;
    std::uint16_t bytesPerLine = 0;
    std::uint16_t paletteInfo = 1;

    // Either may be zero or negative in a damaged file.
    int width() const { return int{xMax} - int{xMin} + 1; }
    int height() const { return int{yMax} - int{yMin} + 1; }
};

void writePcxHeader(const PcxHeader& header, std::span<std::uint8_t, pcx::headerSize> out);

// Bytes missing from a short file read as zero.
PcxHeader readPcxHeader(std::span<const std::uint8_t> bytes);

}  // namespace skv
