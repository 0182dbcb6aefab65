#include "host/devices/font.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace skv {
namespace {

using Rows = std::vector<std::uint8_t>;

struct FontCase {
    const char* name;
    const Font& (*font)();
};

void PrintTo(const FontCase& c, std::ostream* out) { *out << c.name; }

class FontTest : public ::testing::TestWithParam<FontCase> {
protected:
    const Font& font() const { return GetParam().font(); }
    int height() const { return font().height; }
    Rows rows(std::uint8_t code) const { return Rows(font().glyph(code), font().glyph(code) + height()); }
    Rows filled(int from, int to, std::uint8_t bits) const {
        Rows out(std::size_t(height()), 0);
        for (int y = from; y < to; ++y) out[std::size_t(y)] = bits;
        return out;
    }
};

bool isBlank(const Rows& glyph) {
    for (std::uint8_t row : glyph)
        if (row) return false;
    return true;
}

std::uint8_t reversed(std::uint8_t row) {
    std::uint8_t out = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (row & (1 << bit)) out |= std::uint8_t(0x80 >> bit);
    return out;
}

// Left-right symmetric about the middle of columns 0-6 or of the whole cell.
bool isMirrorSymmetric(const Rows& glyph) {
    bool aboutGlyphMiddle = true, aboutCellMiddle = true;
    for (std::uint8_t row : glyph) {
        aboutGlyphMiddle &= std::uint8_t(reversed(row) << 1) == row && !(row & 1);
        aboutCellMiddle &= reversed(row) == row;
    }
    return aboutGlyphMiddle || aboutCellMiddle;
}

TEST_P(FontTest, BlockElementsFillTheirPartOfTheCell) {
    const int h = height();
    EXPECT_EQ(rows(0xDB), filled(0, h, 0xFF)) << "full block";
    EXPECT_EQ(rows(0xDC), filled(h / 2, h, 0xFF)) << "lower half block";
    EXPECT_EQ(rows(0xDF), filled(0, h / 2, 0xFF)) << "upper half block";
    EXPECT_EQ(rows(0xDD), filled(0, h, 0xF0)) << "left half block";
    EXPECT_EQ(rows(0xDE), filled(0, h, 0x0F)) << "right half block";
}

TEST_P(FontTest, ShadesGetDarkerInOrder) {
    int previous = 0;
    for (std::uint8_t code : {0xB0, 0xB1, 0xB2, 0xDB}) {
        int dots = 0;
        for (std::uint8_t row : rows(code)) dots += std::popcount(row);
        EXPECT_GT(dots, previous) << std::hex << int(code);
        previous = dots;
    }
}

// Catches both a missing glyph left empty and a font that keeps a blank in a character's place.
TEST_P(FontTest, OnlyNulSpaceAndNoBreakSpaceAreBlank) {
    for (int code = 0; code < 256; ++code) {
        const bool blankCode = code == 0x00 || code == 0x20 || code == 0xFF;
        EXPECT_EQ(isBlank(rows(std::uint8_t(code))), blankCode) << "code 0x" << std::hex << code;
    }
}

TEST_P(FontTest, NordicLettersAreTheirOwnGlyphs) {
    // a, å, æ, ø and their capitals beside the plain vowels they could be mistaken for.
    const std::vector<std::uint8_t> codes = {'A', 'a', 'O', 'o', 0x86, 0x8F, 0x91, 0x92, 0x9B, 0x9D};
    for (std::size_t i = 0; i < codes.size(); ++i)
        for (std::size_t j = i + 1; j < codes.size(); ++j)
            EXPECT_NE(rows(codes[i]), rows(codes[j])) << std::hex << int(codes[i]) << " vs " << int(codes[j]);
}

// Code page 437 has » at 0xAF, where this code page has the symmetric currency sign ¤.
TEST_P(FontTest, CurrencySignReplacesTheRightGuillemet) {
    EXPECT_TRUE(isMirrorSymmetric(rows(0xAF)));
    EXPECT_FALSE(isMirrorSymmetric(rows(0xAE)));
}

// The console fonts show these with one shared glyph; the screen needs each its own.
TEST_P(FontTest, CharactersConsoleFontsFoldTogetherStayApart) {
    const std::vector<std::pair<std::uint8_t, std::uint8_t>> pairs = {
        {0x10, 0x1A}, {0x11, 0x1B}, {0x1E, 0x18}, {0x1F, 0x19},  // ► → ◄ ← ▲ ↑ ▼ ↓
        {0xBA, 0xB3}, {0xCD, 0xC4}, {0xC9, 0xDA}, {0xCE, 0xC5},  // ║ │ ═ ─ ╔ ┌ ╬ ┼
        {0xD8, 0xD7}, {0xB5, 0xB6},                              // ╪ ╫ ╡ ╢
    };
    for (const auto& [a, b] : pairs) EXPECT_NE(rows(a), rows(b)) << std::hex << int(a) << " vs " << int(b);
}

// Every box-drawing glyph meets its neighbours: the top and bottom rows carry the up and down arms
// exactly as │ or ║ draw them, and the edge columns the left and right arms as ─ or ═ do.
TEST_P(FontTest, BoxDrawingArmsJoinTheNeighbouringCells) {
    struct Box {
        std::uint8_t code;
        const char* arms;  // up, down, left, right: 0 none, 1 single, 2 double
    };
    const Box boxes[] = {
        {0xB3, "1100"}, {0xB4, "1110"}, {0xB5, "1120"}, {0xB6, "2210"}, {0xB7, "0210"}, {0xB8, "0120"},
        {0xB9, "2220"}, {0xBA, "2200"}, {0xBB, "0220"}, {0xBC, "2020"}, {0xBD, "2010"}, {0xBE, "1020"},
        {0xBF, "0110"}, {0xC0, "1001"}, {0xC1, "1011"}, {0xC2, "0111"}, {0xC3, "1101"}, {0xC4, "0011"},
        {0xC5, "1111"}, {0xC6, "1102"}, {0xC7, "2201"}, {0xC8, "2002"}, {0xC9, "0202"}, {0xCA, "2022"},
        {0xCB, "0222"}, {0xCC, "2202"}, {0xCD, "0022"}, {0xCE, "2222"}, {0xCF, "1022"}, {0xD0, "2011"},
        {0xD1, "0122"}, {0xD2, "0211"}, {0xD3, "2001"}, {0xD4, "1002"}, {0xD5, "0102"}, {0xD6, "0201"},
        {0xD7, "2211"}, {0xD8, "1122"}, {0xD9, "1010"}, {0xDA, "0101"},
    };
    const int last = height() - 1;
    const Rows vertical[] = {Rows(1, 0), Rows(1, rows(0xB3)[0]), Rows(1, rows(0xBA)[0])};
    const Rows horizontal[] = {Rows(std::size_t(height()), 0), rows(0xC4), rows(0xCD)};
    auto column = [](const Rows& glyph, int x) {
        Rows out;
        for (std::uint8_t row : glyph) out.push_back((row >> (7 - x)) & 1);
        return out;
    };
    for (const Box& box : boxes) {
        const Rows glyph = rows(box.code);
        SCOPED_TRACE(std::string("code 0x") + "0123456789ABCDEF"[box.code >> 4] + "0123456789ABCDEF"[box.code & 15]);
        EXPECT_EQ(glyph[0], vertical[box.arms[0] - '0'][0]) << "top row";
        EXPECT_EQ(glyph[std::size_t(last)], vertical[box.arms[1] - '0'][0]) << "bottom row";
        EXPECT_EQ(column(glyph, 0), column(horizontal[box.arms[2] - '0'], 0)) << "left column";
        EXPECT_EQ(column(glyph, 7), column(horizontal[box.arms[3] - '0'], 7)) << "right column";
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenFonts, FontTest,
                         ::testing::Values(FontCase{"8x14", &font8x14}, FontCase{"8x16", &font8x16}),
                         [](const auto& info) { return std::string("font") + info.param.name; });

TEST(ScreenFonts, EachModeHasItsOwnTable) {
    const Font& small = font8x14();
    const Font& large = font8x16();
    EXPECT_EQ(small.height, 14);
    EXPECT_EQ(large.height, 16);
    EXPECT_NE(small.glyphs, large.glyphs);
    EXPECT_FALSE(isBlank(Rows(small.glyph('A'), small.glyph('A') + small.height)));
    EXPECT_FALSE(isBlank(Rows(large.glyph('A'), large.glyph('A') + large.height)));
}

}  // namespace
}  // namespace skv
