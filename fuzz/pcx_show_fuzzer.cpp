// Arbitrary bytes through the picture reader, as showPcxFile hands it a file. Besides
// the sanitizers it checks that nothing outside the picture's rectangle changes. The
// place comes from filler bytes 70-73, which the reader never looks at, so the seeds
// stay real pictures.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "kit/pcx_decode.h"
#include "kit/pcx_header.h"

namespace {

constexpr std::uint8_t background = 6;

// True when columns [from, to) of the row still show the background.
bool untouched(const std::uint8_t* row, int from, int to) {
    static const auto plain = [] {
        std::array<std::uint8_t, skv::screenWidth> r{};
        r.fill(background);
        return r;
    }();
    from = std::clamp(from, 0, skv::screenWidth);
    to = std::clamp(to, from, skv::screenWidth);
    return std::memcmp(row + from, plain.data(), static_cast<std::size_t>(to - from)) == 0;
}

void drawAndCheck(skv::Screen& screen, std::span<const std::uint8_t> bytes, int x, int y) {
    screen.fill(background);
    skv::MemoryPcxInput input(bytes);
    const std::int16_t status = skv::drawPcx(screen, input, x, y, skv::KitDisplay::ready);
    if (status != 0 && status != -3000 && status != -6) std::abort();

    const skv::PcxHeader header = skv::readPcxHeader(bytes);
    const int left = (x >= 0 ? x / 8 : -((7 - x) / 8)) * 8;
    const int width = std::min(header.width(), int{header.bytesPerLine} * 8);
    const bool drawn = status == 0 && width > 0;
    for (int row = 0; row < skv::screenMaxHeight; ++row) {
        const std::uint8_t* pixels = screen.row(row);
        const bool rowInside = drawn && row >= y && row < y + header.height();
        const bool ok = rowInside ? untouched(pixels, 0, left) && untouched(pixels, left + width, skv::screenWidth)
                                  : untouched(pixels, 0, skv::screenWidth);
        if (!ok) std::abort();
    }
    if (screen.palette() != skv::standardPalette()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static skv::Screen screen;  // one for the whole run: it is repainted every time
    const std::span<const std::uint8_t> bytes(data, size);
    drawAndCheck(screen, bytes, 0, 0);
    if (size >= 74) {
        const auto field = [&](std::size_t at) { return static_cast<std::int16_t>(data[at] | data[at + 1] << 8); };
        const int x = field(70) % 800, y = field(72) % 600;
        if (x != 0 || y != 0) drawAndCheck(screen, bytes, x, y);
    }
    return 0;
}
