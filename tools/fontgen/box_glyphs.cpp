#include "box_glyphs.h"

#include <algorithm>
#include <array>
#include <bit>

namespace skv {
namespace {

// Weight of each arm leaving the middle of the cell: 0 none, 1 single line, 2 double line.
struct Arms {
    char32_t code;
    int up, down, left, right;
};

constexpr std::array<Arms, 40> boxCharacters = {{
    {0x2500, 0, 0, 1, 1}, {0x2502, 1, 1, 0, 0}, {0x250C, 0, 1, 0, 1}, {0x2510, 0, 1, 1, 0},
    {0x2514, 1, 0, 0, 1}, {0x2518, 1, 0, 1, 0}, {0x251C, 1, 1, 0, 1}, {0x2524, 1, 1, 1, 0},
    {0x252C, 0, 1, 1, 1}, {0x2534, 1, 0, 1, 1}, {0x253C, 1, 1, 1, 1}, {0x2550, 0, 0, 2, 2},
    {0x2551, 2, 2, 0, 0}, {0x2552, 0, 1, 0, 2}, {0x2553, 0, 2, 0, 1}, {0x2554, 0, 2, 0, 2},
    {0x2555, 0, 1, 2, 0}, {0x2556, 0, 2, 1, 0}, {0x2557, 0, 2, 2, 0}, {0x2558, 1, 0, 0, 2},
    {0x2559, 2, 0, 0, 1}, {0x255A, 2, 0, 0, 2}, {0x255B, 1, 0, 2, 0}, {0x255C, 2, 0, 1, 0},
    {0x255D, 2, 0, 2, 0}, {0x255E, 1, 1, 0, 2}, {0x255F, 2, 2, 0, 1}, {0x2560, 2, 2, 0, 2},
    {0x2561, 1, 1, 2, 0}, {0x2562, 2, 2, 1, 0}, {0x2563, 2, 2, 2, 0}, {0x2564, 0, 1, 2, 2},
    {0x2565, 0, 2, 1, 1}, {0x2566, 0, 2, 2, 2}, {0x2567, 1, 0, 2, 2}, {0x2568, 2, 0, 1, 1},
    {0x2569, 2, 0, 2, 2}, {0x256A, 1, 1, 2, 2}, {0x256B, 2, 2, 1, 1}, {0x256C, 2, 2, 2, 2},
}};

// Column span of a stroke; column 0 is bit 7.
struct Span {
    int left, right;
};

Span spanOf(std::uint8_t bits) { return {std::countl_zero(bits), 7 - std::countr_zero(bits)}; }

class Canvas {
public:
    explicit Canvas(int height) : rows_(static_cast<std::size_t>(height), 0) {}

    void across(int y, int fromColumn, int toColumn) {
        for (int x = fromColumn; x <= toColumn; ++x) rows_[std::size_t(y)] |= std::uint8_t(0x80 >> x);
    }
    void down(Span stroke, int fromRow, int toRow) {
        for (int y = fromRow; y <= toRow; ++y) across(y, stroke.left, stroke.right);
    }
    std::vector<std::uint8_t> rows() const { return rows_; }

private:
    std::vector<std::uint8_t> rows_;
};

// A double line is two strokes flanking the single stroke's columns, or two lines a row above and
// below the single line's row. Where double lines turn or meet, the inner line stops at the inner
// line across and the outer runs on to the outer one, so they never cross. A single line meeting a
// double one ends on its near line at a tee and on its far line at a corner.
std::vector<std::uint8_t> draw(const Arms& a, const CellMetrics& cell) {
    const std::uint8_t bits = cell.strokeBits;
    const Span single = spanOf(bits);
    const Span leftStroke = spanOf(std::uint8_t(bits << 1));
    const Span rightStroke = spanOf(std::uint8_t(bits >> std::popcount(bits)));
    const int row = cell.lineRow, top = row - 1, bottom = row + 1, last = cell.height - 1;
    const int vertical = std::max(a.up, a.down), horizontal = std::max(a.left, a.right);
    Canvas canvas(cell.height);

    if (a.left == 1) {
        int end = single.right;
        if (vertical == 2 && a.right == 0) end = (a.up && a.down) ? leftStroke.right : rightStroke.right;
        canvas.across(row, 0, end);
    } else if (a.left == 2) {
        const bool turns = vertical == 2;
        canvas.across(top, 0, !turns ? single.right : a.up == 2 ? leftStroke.right : rightStroke.right);
        canvas.across(bottom, 0, !turns ? single.right : a.down == 2 ? leftStroke.right : rightStroke.right);
    }
    if (a.right == 1) {
        int start = single.left;
        if (vertical == 2 && a.left == 0) start = (a.up && a.down) ? rightStroke.left : leftStroke.left;
        canvas.across(row, start, 7);
    } else if (a.right == 2) {
        const bool turns = vertical == 2;
        canvas.across(top, !turns ? single.left : a.up == 2 ? rightStroke.left : leftStroke.left, 7);
        canvas.across(bottom, !turns ? single.left : a.down == 2 ? rightStroke.left : leftStroke.left, 7);
    }

    if (a.up == 1) {
        int end = row;
        if (horizontal == 2 && a.down == 0) end = (a.left && a.right) ? top : bottom;
        canvas.down(single, 0, end);
    } else if (a.up == 2) {
        const bool turns = horizontal == 2;
        canvas.down(leftStroke, 0, !turns ? row : a.left == 2 ? top : bottom);
        canvas.down(rightStroke, 0, !turns ? row : a.right == 2 ? top : bottom);
    }
    if (a.down == 1) {
        int start = row;
        if (horizontal == 2 && a.up == 0) start = (a.left && a.right) ? bottom : top;
        canvas.down(single, start, last);
    } else if (a.down == 2) {
        const bool turns = horizontal == 2;
        canvas.down(leftStroke, !turns ? row : a.left == 2 ? bottom : top, last);
        canvas.down(rightStroke, !turns ? row : a.right == 2 ? bottom : top, last);
    }
    return canvas.rows();
}

}  // namespace

std::optional<std::vector<std::uint8_t>> drawBoxGlyph(char32_t code, const CellMetrics& cell) {
    const auto found = std::find_if(boxCharacters.begin(), boxCharacters.end(),
                                    [code](const Arms& a) { return a.code == code; });
    if (found == boxCharacters.end()) return std::nullopt;
    return draw(*found, cell);
}

}  // namespace skv
