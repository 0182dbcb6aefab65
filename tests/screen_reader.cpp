/*
 * Reads screens back by comparing pixels with the host's font glyphs. Rows and columns counted
 * from 1 are turned into pixel positions, and the text itself is matched in textAt.
 */
#include "screen_reader.h"

namespace skv::test {

namespace {

// Any height other than 14 gets the 16-line font.
const Font& fontFor(int cellHeight) { return cellHeight == 14 ? font8x14() : font8x16(); }

}  // namespace

std::string rowText(const Screen& screen, int row, int cellHeight, int first, int last, int background) {
    // Row 26 of 16-pixel cells, columns 1 to 17, becomes x 0, y 400 and 17 cells.
    return textAt(screen, 8 * (first - 1), cellHeight * (row - 1), last - first + 1, cellHeight, background);
}

std::string textAt(const Screen& screen, int x, int y, int count, int cellHeight, int background) {
    const Font& font = fontFor(cellHeight);
    std::string text;
    for (int i = 0; i < count; ++i) {
        // One byte for each pixel line, leftmost pixel in the top bit, to compare directly with a
        // glyph's bytes. Sixteen entries limit cellHeight to 16.
        std::uint8_t cell[16] = {};
        for (int dy = 0; dy < cellHeight; ++dy)
            for (int dx = 0; dx < 8; ++dx)
                if (screen.pixel(x + 8 * i + dx, y + dy) != background)
                    cell[dy] |= static_cast<std::uint8_t>(0x80 >> dx);
        char found = '?';
        // Printable ASCII first, so a blank cell reads as a space; the control codes'
        // symbols last.
        constexpr struct {
            int first, end;
        } ranges[] = {{32, 127}, {128, 256}, {1, 32}, {127, 128}};
        for (const auto& range : ranges) {
            // The first match wins, so of two codes with the same shape the one in the earlier
            // range is returned.
            if (found != '?') break;
            for (int code = range.first; code < range.end; ++code) {
                bool same = true;
                for (int dy = 0; dy < cellHeight && same; ++dy)
                    same = font.glyph(static_cast<std::uint8_t>(code))[dy] == cell[dy];
                if (same) {
                    found = static_cast<char>(code);
                    break;
                }
            }
        }
        text += found;
    }
    return text;
}

int cellColor(const Screen& screen, int row, int column, int cellHeight, int background) {
    for (int dy = 0; dy < cellHeight; ++dy)
        for (int dx = 0; dx < 8; ++dx) {
            // Scans line by line from the top, so in a cell of several colours the topmost, then
            // leftmost, pixel decides.
            int c = screen.pixel(8 * (column - 1) + dx, cellHeight * (row - 1) + dy);
            if (c != background) return c;
        }
    return -1;
}

bool sameChart(const Screen& a, const Screen& b) {
    for (int y = 0; y < 416; ++y)
        for (int x = 0; x < screenWidth; ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

}  // namespace skv::test
