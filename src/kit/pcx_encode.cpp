/*
 * Packs a screen rectangle into PCX form. writePcxPicture() puts the header in a block, then takes
 * each screen line apart into four plane lines and run-length codes each one directly behind the
 * bytes already there, handing the block to the output when it runs full. The rectangle is not
 * clipped vertically here, so yMin to yMax must be screen lines.
 */
#include "kit/pcx_encode.h"

#include <algorithm>

#include "kit/pcx.h"

namespace skv {

namespace {
constexpr std::size_t outputBlockSize = 4096;
}  // namespace

std::size_t encodePlaneLine(std::span<const std::uint8_t> line, std::uint8_t* out) {
    std::size_t written = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        const std::uint8_t value = line[i];
        std::size_t run = 1;
        while (i + run < line.size() && run < pcx::maxRun && line[i + run] == value) ++run;
        // A lone byte below 0xC0 stands for itself; a lone 0xC1 must become 0xC1 0xC1, or it would
        // read as a count. Seventy bytes of 0x00 give 0xFF 0x00 0xC7 0x00.
        if (run > 1 || value >= pcx::runMark) out[written++] = static_cast<std::uint8_t>(pcx::runMark + run);
        out[written++] = value;
        i += run;
    }
    return written;
}

ScreenPlaneLines screenPlaneLines(const Screen& screen, int y, int firstColumn, int count) {
    ScreenPlaneLines lines{};
    const std::uint8_t* row = screen.row(y);
    for (int j = 0; j < count && firstColumn + j < screenBytesPerLine; ++j) {
        const std::uint64_t pixels = loadPixels8(row + 8 * (firstColumn + j));
        for (int p = 0; p < pcxPlaneCount; ++p) lines[p][j] = planeByte8(pixels, p);
    }
    return lines;
}

std::int16_t writePcxPicture(const Screen& screen, const PcxHeader& header, PcxOutput& output) {
    const int bytesPerLine = std::min<int>(header.bytesPerLine, screenBytesPerLine);
    std::array<std::uint8_t, outputBlockSize> block{};
    writePcxHeader(header, std::span(block).first<pcx::headerSize>());
    std::size_t used = pcx::headerSize;
    // Room for the worst plane line is always left after a check.
    const std::size_t flushMark = outputBlockSize - 2 * static_cast<std::size_t>(bytesPerLine);
    for (int y = header.yMin; y <= header.yMax; ++y) {
        const ScreenPlaneLines lines = screenPlaneLines(screen, y, header.xMin / 8, bytesPerLine);
        for (const auto& line : lines) {
            used += encodePlaneLine(std::span(line).first(static_cast<std::size_t>(bytesPerLine)),
                                    block.data() + used);
            // With 10 bytes per line the mark is 4,076: at most 4,075 used plus 20 still fits.
            if (used < flushMark) continue;
            if (!output.write(block.data(), used)) return pcx::writeError;
            used = 0;
        }
    }
    if (output.writeLast(block.data(), used)) return pcx::ok;
    // used is 0 here when the last plane line has just caused a write.
    return used > 0 ? static_cast<std::int16_t>(used) : pcx::writeError;
}

}  // namespace skv
