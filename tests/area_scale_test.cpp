#include "host/frame/area_scale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skv {
namespace {

constexpr std::uint32_t white = 0xFCFCFC, black = 0x000000;
// A black line over white at least a quarter dark: reduced by a factor f < 2 a line can fall
// half into each of two output pixels, so 1 / (2 f) of it, more than a quarter, reaches one.
constexpr std::uint32_t visiblyDark = 0xBDBDBD;

struct Source {
    int width, height;
    std::vector<std::uint8_t> pixels;
    Source(int h, std::uint8_t color) : Source(screenWidth, h, color) {}
    Source(int w, int h, std::uint8_t color) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, color) {}
    void fillRow(int y, std::uint8_t color) {
        std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * width, width, color);
    }
    void setColumn(int x, std::uint8_t color) {
        for (int y = 0; y < height; ++y) pixels[static_cast<std::size_t>(y) * width + x] = color;
    }
};

AreaScale scaled(const Source& source, int width, int height) {
    AreaScale scale;
    scale.setSize(source.width, source.height, width, height);
    scale.update(source.pixels.data(), standardPalette(), {0, source.height});
    return scale;
}

std::string size(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }

// The fault it mends: at 400 x 300 nearest-neighbour skipped one screen row in three, and
// with it the upper bar of "=" or the waist of "R". A one-pixel line must show at every
// size down to half, wherever it lies.
TEST(AreaScale, AOnePixelLineNeverDropsOut) {
    const int sizes[][2] = {{639, 479}, {600, 450}, {480, 360}, {400, 300}, {333, 250}, {320, 240}};
    for (const auto& [w, h] : sizes) {
        // Narrow and flat sources: each axis on its own, as the scaling treats them.
        for (int line = 0; line < screenMaxHeight; ++line) {
            Source rows(4, screenMaxHeight, 15);
            rows.fillRow(line, 0);
            const AreaScale across = scaled(rows, 4, h);
            bool shown = false;
            for (int y = 0; y < h && !shown; ++y) shown = across.row(y)[1] <= visiblyDark;
            ASSERT_TRUE(shown) << "row " << line << " at " << size(w, h);
        }
        for (int column = 0; column < screenWidth; ++column) {
            Source columns(screenWidth, 4, 15);
            columns.setColumn(column, 0);
            const AreaScale down = scaled(columns, w, 4);
            bool shown = false;
            for (int x = 0; x < w && !shown; ++x) shown = down.row(1)[x] <= visiblyDark;
            ASSERT_TRUE(shown) << "column " << column << " at " << size(w, h);
        }
    }
}

// The weights of every output pixel add up to exactly one: a plain colour stays that colour.
TEST(AreaScale, APlainScreenKeepsItsColourExactly) {
    const int sizes[][2] = {{639, 479}, {617, 463}, {512, 384}, {401, 301}, {320, 240}, {100, 75}};
    for (const auto& [w, h] : sizes) {
        for (std::uint8_t color : {std::uint8_t{15}, std::uint8_t{12}, std::uint8_t{3}}) {
            const Rgb c = standardPalette()[color];
            const std::uint32_t expected = std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
            const AreaScale scale = scaled(Source(screenMaxHeight, color), w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) ASSERT_EQ(scale.row(y)[x], expected) << x << "," << y << " at " << size(w, h);
        }
    }
}

TEST(AreaScale, HalvingAveragesEachTwoByTwoBlock) {
    Source checks(screenMaxHeight, 15);
    for (int y = 0; y < screenMaxHeight; ++y)
        for (int x = (y & 1); x < screenWidth; x += 2) checks.pixels[static_cast<std::size_t>(y) * screenWidth + x] = 0;
    const AreaScale half = scaled(checks, 320, 240);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_EQ(half.row(y)[x], 0x7E7E7Eu) << x << "," << y;
}

// The 640 x 350 mode in a 600 x 450 area: only the width is reduced; the rows are scaled
// nearest-neighbour, each screen row to the same output rows as the presenter's own scaling
// (rows y * 450 / 350 up to (y + 1) * 450 / 350), so horizontal lines stay sharp.
TEST(AreaScale, AnAxisThatIsNotReducedStaysNearestNeighbour) {
    Source stripes(350, 15);
    for (int y = 0; y < 350; y += 3) stripes.fillRow(y, 0);
    const AreaScale scale = scaled(stripes, 600, 450);
    for (int y = 0; y < 350; ++y)
        for (int out = y * 450 / 350; out < (y + 1) * 450 / 350; ++out)
            ASSERT_EQ(scale.row(out)[300], y % 3 == 0 ? black : white) << "screen row " << y << ", output row " << out;
}

// A change of a few rows recomputes the output rows they reach, and gives what a full
// recomputation gives.
TEST(AreaScale, AnUpdateOfSomeRowsMatchesAFullOne) {
    Source screen(screenMaxHeight, 15);
    AreaScale scale;
    scale.setSize(screenWidth, screenMaxHeight, 400, 300);
    const AreaScale::Rows all = scale.update(screen.pixels.data(), standardPalette(), {0, 0});
    EXPECT_EQ(all.first, 0) << "the first update after a size change covers everything";
    EXPECT_EQ(all.end, 300);

    screen.fillRow(200, 4);
    screen.fillRow(201, 4);
    const AreaScale::Rows rows = scale.update(screen.pixels.data(), standardPalette(), {200, 202});
    EXPECT_LE(rows.first, 200 * 300 / 480);
    EXPECT_GE(rows.end, 202 * 300 / 480);
    EXPECT_LE(rows.end - rows.first, 3);
    EXPECT_TRUE(scale.update(screen.pixels.data(), standardPalette(), {0, 0}).empty());

    const AreaScale fresh = scaled(screen, 400, 300);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) ASSERT_EQ(scale.row(y)[x], fresh.row(y)[x]) << x << "," << y;
}

}  // namespace
}  // namespace skv
