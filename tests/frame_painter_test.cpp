// The window's CPU-drawn picture, as both the X11 and the GDI window show it: a change
// painted band by band must leave the picture exactly as painting it all afresh would, and
// every pixel that changed must lie in an area the window is told to send.
#include "host/frame/frame_painter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skv {
namespace {

TEST(Letterbox, KeepsFourToThreeCentred) {
    struct Case {
        int width, height;
        PixelRect expected;
    };
    for (const Case& c : {Case{1280, 960, {0, 0, 1280, 960}}, Case{1000, 600, {100, 0, 800, 600}},
                          Case{700, 760, {0, 117, 700, 525}}, Case{1, 1, {0, 0, 1, 1}}}) {
        const PixelRect r = letterbox(c.width, c.height);
        EXPECT_EQ((std::vector{r.x, r.y, r.w, r.h}), (std::vector{c.expected.x, c.expected.y, c.expected.w, c.expected.h}))
            << c.width << " x " << c.height;
    }
}

struct Picture {
    int width, height;
    std::vector<std::uint32_t> pixels;
    Picture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0x123456) {}
    std::uint32_t* data() { return pixels.data(); }
    bool inside(int x, int y, const FramePainter::Painted& painted) const {
        for (int i = 0; i < painted.count; ++i) {
            const PixelRect& r = painted.areas[static_cast<std::size_t>(i)];
            if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
        }
        return false;
    }
};

// A chart's first screen, then a pass's changes: a count at the left, the pen further right
// and the status line, three bands apart.
void firstScreen(Screen& screen) {
    screen.setHeight(480);
    screen.fill(15);
    for (int x = 90; x < 600; ++x) screen.setPixel(x, 395, 1);
}
void nextPass(Screen& screen) {
    for (int y = 380; y < 392; ++y) screen.setPixel(20 + y % 7, y, 0);
    screen.setPixel(91, 389, 0);
    screen.setPixel(91, 390, 0);
    for (int x = 100; x < 140; ++x) screen.setPixel(x, 405, 9);
}

TEST(FramePainter, BandsMatchAWholePaintAndHoldEveryChange) {
    for (auto [width, height] : {std::pair{1280, 960}, {1000, 600}, {960, 720}, {400, 300}, {617, 333}}) {
        const std::string size = std::to_string(width) + " x " + std::to_string(height);
        Screen screen;
        firstScreen(screen);
        ShownFrame shown;
        FramePainter painter;
        Picture picture(width, height);
        painter.paint(shown, shown.take(screen), true, picture.data(), width, width, height);

        nextPass(screen);
        const std::vector<std::uint32_t> before = picture.pixels;
        const ShownFrame::Change change = shown.take(screen);
        ASSERT_GE(change.count, 2) << size;
        const FramePainter::Painted painted = painter.paint(shown, change, false, picture.data(), width, width, height);

        Screen same;
        firstScreen(same);
        nextPass(same);
        ShownFrame fresh;
        FramePainter freshPainter;
        Picture whole(width, height);
        freshPainter.paint(fresh, fresh.take(same), true, whole.data(), width, width, height);
        EXPECT_EQ(picture.pixels, whole.pixels) << size;

        int changed = 0, outside = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * width + x;
                if (before[i] == picture.pixels[i]) continue;
                ++changed;
                outside += !picture.inside(x, y, painted);
            }
        EXPECT_GT(changed, 0) << size;
        EXPECT_EQ(outside, 0) << size << ": changed pixels the window would not be sent";
    }
}

TEST(FramePainter, AWholePaintBlanksTheBarsAndIsSentWhole) {
    Screen screen;
    firstScreen(screen);
    ShownFrame shown;
    FramePainter painter;
    Picture picture(1000, 600);
    const FramePainter::Painted painted = painter.paint(shown, shown.take(screen), true, picture.data(), 1000, 1000, 600);
    ASSERT_EQ(painted.count, 1);
    EXPECT_EQ((std::vector{painted.areas[0].x, painted.areas[0].y, painted.areas[0].w, painted.areas[0].h}),
              (std::vector{0, 0, 1000, 600}));
    // The bars left and right of the 800 x 600 picture are black, the chart white.
    EXPECT_EQ(picture.pixels[300 * 1000 + 50], 0u);
    EXPECT_EQ(picture.pixels[300 * 1000 + 950], 0u);
    EXPECT_EQ(picture.pixels[100 * 1000 + 500], 0xFCFCFCu);
}

TEST(FramePainter, NothingShownYetPaintsOnlyBlack) {
    ShownFrame shown;
    FramePainter painter;
    Picture picture(400, 300);
    const FramePainter::Painted painted = painter.paint(shown, {}, true, picture.data(), 400, 400, 300);
    EXPECT_EQ(painted.count, 1);
    EXPECT_EQ(picture.pixels, std::vector<std::uint32_t>(400 * 300, 0));
}

}  // namespace
}  // namespace skv
