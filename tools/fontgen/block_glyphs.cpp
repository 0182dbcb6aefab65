/*
 * Draws blank, shade and block glyphs as one byte a row, with bit 7 the leftmost dot. The code
 * point picks either a two-row pattern or a band of equal rows.
 */
#include "block_glyphs.h"

namespace skv {
namespace {

// Two alternating rows; both cell heights are even, so stacked cells keep the pattern's phase.
std::vector<std::uint8_t> shade(int height, std::uint8_t even, std::uint8_t odd) {
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) rows[std::size_t(y)] = (y % 2) ? odd : even;
    return rows;
}

// Fills from up to but not including to, which must lie within the height. At height 16 the lower
// half block fills rows 8 to 15.
std::vector<std::uint8_t> rowsFilled(int height, int from, int to, std::uint8_t bits) {
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(height), 0);
    for (int y = from; y < to; ++y) rows[std::size_t(y)] = bits;
    return rows;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> drawBlockGlyph(char32_t code, int height) {
    const int half = height / 2;
    switch (code) {
        case 0x0000: return rowsFilled(height, 0, 0, 0x00);
        // 0x11 sets columns 3 and 7 and 0x44 columns 1 and 5: two dots of eight, staggered from
        // row to row.
        case 0x2591: return shade(height, 0x11, 0x44);  // ░ a quarter of the dots
        case 0x2592: return shade(height, 0x55, 0xAA);  // ▒ half
        case 0x2593: return shade(height, 0xDD, 0x77);  // ▓ three quarters
        case 0x2588: return rowsFilled(height, 0, height, 0xFF);     // █
        case 0x2584: return rowsFilled(height, half, height, 0xFF);  // ▄
        case 0x2580: return rowsFilled(height, 0, half, 0xFF);       // ▀
        case 0x258C: return rowsFilled(height, 0, height, 0xF0);     // ▌
        case 0x2590: return rowsFilled(height, 0, height, 0x0F);     // ▐
        default: return std::nullopt;
    }
}

}  // namespace skv
