/*
 * Converts between PcxHeader and the 128 bytes at the head of a file, each field at a fixed offset
 * and 16-bit values low byte first. The writer and the reader must agree on these offsets. Nothing
 * is validated here; drawPcx() checks the fields it depends on.
 */
#include "kit/pcx_header.h"

#include <algorithm>

namespace skv {

namespace {

void put16(std::span<std::uint8_t, pcx::headerSize> out, std::size_t at, std::uint16_t value) {
    out[at] = static_cast<std::uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint8_t get8(std::span<const std::uint8_t> bytes, std::size_t at) {
    return at < bytes.size() ? bytes[at] : 0;
}

std::uint16_t get16(std::span<const std::uint8_t> bytes, std::size_t at) {
    // Bytes 0x7F 0x02 give 0x027F, which is 639.
    return static_cast<std::uint16_t>(get8(bytes, at) | get8(bytes, at + 1) << 8);
}

}  // namespace

void writePcxHeader(const PcxHeader& header, std::span<std::uint8_t, pcx::headerSize> out) {
    // Clears byte 64 and bytes 70 to 127, which no field below fills.
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    out[0] = header.manufacturer;
    out[1] = header.version;
    out[2] = header.encoding;
    out[3] = header.bitsPerPixel;
    put16(out, 4, header.xMin);
    put16(out, 6, header.yMin);
    put16(out, 8, header.xMax);
    put16(out, 10, header.yMax);
    put16(out, 12, header.horizontalResolution);
    put16(out, 14, header.verticalResolution);
    // Sixteen colours of three bytes fill bytes 16 to 63.
    for (std::size_t i = 0; i < header.palette.size(); ++i) {
        out[16 + 3 * i] = header.palette[i].r;
        out[17 + 3 * i] = header.palette[i].g;
        out[18 + 3 * i] = header.palette[i].b;
    }
    out[65] = header.planes;
    put16(out, 66, header.bytesPerLine);
    put16(out, 68, header.paletteInfo);
}

// Sets every field, so the defaults of PcxHeader do not survive: a file of 10 bytes gives 0
// planes, not 4, and the canvas then draws nothing.
PcxHeader readPcxHeader(std::span<const std::uint8_t> bytes) {
    PcxHeader h;
    h.manufacturer = get8(bytes, 0);
    h.version = get8(bytes, 1);
    h.encoding = get8(bytes, 2);
    h.bitsPerPixel = get8(bytes, 3);
    h.xMin = get16(bytes, 4);
    h.yMin = get16(bytes, 6);
    h.xMax = get16(bytes, 8);
    h.yMax = get16(bytes, 10);
    h.horizontalResolution = get16(bytes, 12);
    h.verticalResolution = get16(bytes, 14);
    for (std::size_t i = 0; i < h.palette.size(); ++i)
        h.palette[i] = {get8(bytes, 16 + 3 * i), get8(bytes, 17 + 3 * i), get8(bytes, 18 + 3 * i)};
    h.planes = get8(bytes, 65);
    h.bytesPerLine = get16(bytes, 66);
    h.paletteInfo = get16(bytes, 68);
    return h;
}

}  // namespace skv
