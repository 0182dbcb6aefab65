#include "kit/pcx_encode.h"

#include "kit/pcx_header.h"

namespace skv {

std::size_t encodePlaneLine(std::span<const std::uint8_t> line, std::uint8_t* out) {
    std::size_t written = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        const std::uint8_t value = line[i];
        std::size_t run = 1;
        while (i + run < line.size() && run < pcx::maxRun && line[i + run] == value) ++run;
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
        const auto planes = splitPlanes8(loadPixels8(row + 8 * (firstColumn + j)));
        for (int p = 0; p < pcxPlaneCount; ++p) lines[p][j] = planes[p];
    }
    return lines;
}

}  // namespace skv
