// showPcxFile and drawPcx: round trips, plane counts, clipping, damaged files, failures.
#include <gtest/gtest.h>

#include <algorithm>

#include "kit/pcx.h"
#include "kit/pcx_decode.h"
#include "pcx_test_support.h"

namespace skv {
namespace {

using test::Bytes;

// Both bounds are inclusive, so (0, 479) covers the full 480 lines. Only pixel colour numbers are
// compared; a changed palette goes unnoticed here and needs its own check.
bool sameRows(const Screen& a, const Screen& b, int top, int bottom) {
    for (int y = top; y <= bottom; ++y)
        if (!std::equal(a.row(y), a.row(y) + screenWidth, b.row(y))) return false;
    return true;
}

// A header for hand-made pictures: width x height from (0, 0).
Bytes header(int width, int height, int planes, int bytesPerLine, int bitsPerPixel = 1) {
    // Bytes 4 to 7 stay zero, which puts Xmin and Ymin at 0, so Xmax and Ymax are simply width - 1
    // and height - 1. The 16-bit fields are stored low byte first: 8192 bytes per line become 0x00
    // in byte 66 and 0x20 in byte 67.
    Bytes h(128, 0);
    h[0] = 10;
    h[1] = 5;
    h[2] = 1;
    h[3] = static_cast<std::uint8_t>(bitsPerPixel);
    h[8] = static_cast<std::uint8_t>((width - 1) & 0xFF);
    h[9] = static_cast<std::uint8_t>((width - 1) >> 8);
    h[10] = static_cast<std::uint8_t>((height - 1) & 0xFF);
    h[11] = static_cast<std::uint8_t>((height - 1) >> 8);
    h[65] = static_cast<std::uint8_t>(planes);
    h[66] = static_cast<std::uint8_t>(bytesPerLine & 0xFF);
    h[67] = static_cast<std::uint8_t>(bytesPerLine >> 8);
    return h;
}

// The left operand is taken by value, so a header can be reused after data has been appended to
// its copy.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Skips the file system: the bytes go straight to drawPcx, and its status comes back unchanged.
std::int16_t show(Screen& screen, const Bytes& file, int x = 0, int y = 0) {
    MemoryPcxInput input(file);
    return drawPcx(screen, input, x, y, KitDisplay::ready);
}

// The region is saved with x2 = 640, one past the last column, and must still succeed. The target
// screen starts in a flat colour with one altered palette entry, so both a line drawn too low and
// a palette taken from the file would show up.
TEST(PcxShow, SavedChartComesBackOverLines0To415Only) {
    test::ScratchDir dir;
    Screen chart;
    test::drawSampleChart(chart);
    ASSERT_EQ(savePcxRegion(chart, dir / "temp.skv", 0, 0, 640, 415, 0, KitDisplay::ready), 0);

    Screen screen;
    screen.fill(3);
    screen.setPaletteColor(5, {9, 9, 9});
    const auto palette = screen.palette();
    ASSERT_EQ(showPcxFile(screen, dir / "temp.skv", 0, 0, 0, KitDisplay::ready), 0);
    EXPECT_TRUE(sameRows(screen, chart, 0, 415));
    for (int y = 416; y < 480; ++y)
        for (int x = 0; x < 640; ++x) ASSERT_EQ(screen.pixel(x, y), 3) << x << "," << y;
    EXPECT_EQ(screen.palette(), palette);
}

// Noise makes the file larger than its pixels. The screen is 640 x 480 x 4 bits, or 153,600 bytes,
// and about a quarter of random bytes have both top bits set and need a count byte in front. That
// gives roughly 192,000 bytes, above the 163,840 demanded below, so the decoder has to refill its
// input many times.
TEST(PcxShow, BusyPictureOfManyBlocksRoundTripsExactly) {
    test::ScratchDir dir;
    Screen noise;
    test::drawNoise(noise, 11);
    ASSERT_EQ(savePcxRegion(noise, dir / "noise.skv", 0, 0, 639, 479, 0, KitDisplay::ready), 0);
    ASSERT_GT(std::filesystem::file_size(dir / "noise.skv"), 40u * 4096);
    Screen screen;
    ASSERT_EQ(showPcxFile(screen, dir / "noise.skv", 0, 0, 0, KitDisplay::ready), 0);
    EXPECT_TRUE(sameRows(screen, noise, 0, 479));
}

// Pours a source's bytes out a few at a time and can fail from a given byte on.
class TrickleInput final : public PcxInput {
public:
    // Passing the file's size as failAt gives a source that never fails, because the end of the
    // data is reached first.
    TrickleInput(Bytes bytes, std::size_t failAt) : bytes_(std::move(bytes)), failAt_(failAt) {}
    // Follows the three outcomes drawPcx has to tell apart: a positive count for data, 0 at the
    // end and -1 for an error. The end is tested before the failure point, so when the two
    // coincide the reader sees a normal end.
    std::ptrdiff_t read(std::uint8_t* dst, std::size_t size) override {
        if (pos_ >= bytes_.size()) return 0;
        if (pos_ >= failAt_) return -1;
        // At most 7 bytes per call, whatever was asked for. The last term stops a read exactly at
        // failAt_, so the bytes before it are delivered and only the next call fails.
        const std::size_t n = std::min({size, std::size_t{7}, bytes_.size() - pos_, failAt_ - pos_});
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_), n, dst);
        pos_ += n;
        return static_cast<std::ptrdiff_t>(n);
    }

private:
    Bytes bytes_;
    std::size_t pos_ = 0, failAt_;
};

TEST(PcxShow, ShortReadsRefillTheBlockAndAReadErrorStopsMidPicture) {
    test::ScratchDir dir;
    Screen noise;
    test::drawNoise(noise, 5);
    ASSERT_EQ(savePcxRegion(noise, dir / "n", 0, 0, 639, 479, 0, KitDisplay::ready), 0);
    const Bytes file = test::readBytes(dir / "n");

    Screen whole;
    TrickleInput trickle(file, file.size());
    ASSERT_EQ(drawPcx(whole, trickle, 0, 0, KitDisplay::ready), 0);
    EXPECT_TRUE(sameRows(whole, noise, 0, 479));

    Screen broken;
    broken.fill(2);
    TrickleInput failing(file, file.size() / 2);
    EXPECT_EQ(drawPcx(broken, failing, 0, 0, KitDisplay::ready), -3);
    EXPECT_TRUE(sameRows(broken, noise, 0, 100));
    for (int x = 0; x < 640; ++x) ASSERT_EQ(broken.pixel(x, 479), 2);

    Screen untouched;
    untouched.fill(2);
    const Screen before = untouched;
    // Fails on the very first read. The result is the read error -3, not the -3000 that an empty
    // file gives, so a failed read and an early end must stay distinct even for the first byte.
    TrickleInput failsAtOnce(file, 0);
    EXPECT_EQ(drawPcx(untouched, failsAtOnce, 0, 0, KitDisplay::ready), -3);
    EXPECT_TRUE(sameRows(untouched, before, 0, 479));
}

struct RefusalCase {
    const char* what;
    Bytes file;  // empty: no file at all
    KitDisplay display;
    std::int16_t status;
};

TEST(PcxShow, RefusalsLeaveTheScreenUntouched) {
    // The smallest complete picture: one line of 4 planes with 2 bytes each is 8 bytes, which the
    // single run C8 FF supplies. Each bad variant below changes one header byte of it, so the
    // status can only come from that byte or from the display state.
    const Bytes good = header(16, 1, 4, 2) + Bytes{0xC8, 0xFF};
    Bytes notPcx = good;
    notPcx[0] = 11;
    Bytes fivePlanes = good;
    fivePlanes[65] = 5;
    Bytes eightBits = good;
    eightBits[3] = 8;
    // Several rows carry two faults at once to pin the order of the checks: the first byte, then
    // the display, then the plane count. Swapping two checks in the decoder changes which status
    // such a row returns.
    const RefusalCase cases[] = {
        {"missing file", {}, KitDisplay::ready, -14},
        {"first byte not 10", notPcx, KitDisplay::ready, -3000},
        {"first byte checked before the display", notPcx, KitDisplay::none, -3000},
        {"empty file", Bytes{}, KitDisplay::ready, -3000},
        {"no display", good, KitDisplay::none, -6},
        {"not in graphics mode", good, KitDisplay::notInGraphicsMode, -7},
        {"display checked before the planes", fivePlanes, KitDisplay::notInGraphicsMode, -7},
        {"five planes", fivePlanes, KitDisplay::ready, -6},
        {"eight bits per pixel", eightBits, KitDisplay::ready, -6},
        {"header cut short after byte 0", Bytes{10}, KitDisplay::ready, -6},
    };
    test::ScratchDir dir;
    for (const RefusalCase& c : cases) {
        const auto name = dir / "picture.skv";
        std::filesystem::remove(name);
        // The label decides whether a file is written, since both the missing and the empty case
        // have no bytes. Renaming the label would create an empty file and yield -3000 instead of
        // -14.
        if (std::string(c.what) != "missing file") test::writeBytes(name, c.file);
        Screen screen;
        // Noise makes a stray write visible almost anywhere, where a flat screen could hide one
        // that happens to use the same colour.
        test::drawNoise(screen, 1);
        const Screen before = screen;
        EXPECT_EQ(showPcxFile(screen, name, 0, 0, 0, c.display), c.status) << c.what;
        EXPECT_TRUE(sameRows(screen, before, 0, 479)) << c.what;
    }
}

TEST(PcxShow, OnlyARegularFileCounts) {
    test::ScratchDir dir;
    Screen screen;
    std::filesystem::create_directory(dir / "dir.skv");
    EXPECT_EQ(showPcxFile(screen, dir / "dir.skv", 0, 0, 0, KitDisplay::ready), -14);
    // This device can be opened and yields zero bytes, so reading it would end in -3000 for a bad
    // first byte. Status -14 shows that it is turned down before its contents count.
    EXPECT_EQ(showPcxFile(screen, "/dev/zero", 0, 0, 0, KitDisplay::ready), -14);
    test::writeBytes(dir / "Chart.skv", header(16, 1, 4, 2) + Bytes{0xC8, 0xFF});
#ifndef _WIN32
    // Letter case is kept: a differently cased name is another file (Windows' names ignore it).
    EXPECT_EQ(showPcxFile(screen, dir / "chart.skv", 0, 0, 0, KitDisplay::ready), -14);
#endif
    EXPECT_EQ(showPcxFile(screen, dir / "Chart.skv", 0, 0, 0, KitDisplay::ready), 0);
}

// Hand-made 16 x 2 pictures shown at (0, 0) over a screen of colour `under`; `top` and
// `bottom` are the expected colours of pixels 0..15 of lines 0 and 1.
struct PictureCase {
    const char* what;
    Bytes file;
    std::uint8_t under;
    std::array<std::uint8_t, 16> top, bottom;
};

// Each half is 8 pixels, which is one byte of a plane line in a 16-pixel picture.
std::array<std::uint8_t, 16> halves(std::uint8_t left, std::uint8_t right) {
    std::array<std::uint8_t, 16> a{};
    std::fill(a.begin(), a.begin() + 8, left);
    std::fill(a.begin() + 8, a.end(), right);
    return a;
}

// Each quarter is 4 pixels, half a byte, as data bytes such as F0 and 0F need.
std::array<std::uint8_t, 16> quarters(std::uint8_t a0, std::uint8_t a1, std::uint8_t a2, std::uint8_t a3) {
    std::array<std::uint8_t, 16> a{};
    for (int i = 0; i < 16; ++i) a[i] = i < 4 ? a0 : i < 8 ? a1 : i < 12 ? a2 : a3;
    return a;
}

// Plane p supplies bit p of the colour, and the leftmost pixel is a byte's top bit. Planes the
// file lacks keep the screen's bits: 2 planes over colour 12 (binary 1100) with plane 0 set and
// plane 1 clear give 13. In the 1-plane case C2 C3 is a run of two bytes C3, because a value with
// both top bits set cannot stand alone.
TEST(PcxShow, PlaneCountsRunsAcrossPlaneLinesAndShortFiles) {
    const PictureCase cases[] = {
        {"4 planes, one run over all eight plane lines of line 0",
         header(16, 2, 4, 2) + Bytes{0xC8, 0xFF, 0xC8, 0x00}, 9, halves(15, 15), halves(0, 0)},
        {"runs cross plane lines and the line end",
         // line 0: p0 FF FF, p1 FF FF, p2 FF | 00, p3 00 00; line 1: p0 00 00, p1 00 | 0F,
         // p2 0F 0F, p3 0F 0F
         header(16, 2, 4, 2) + Bytes{0xC5, 0xFF, 0xC6, 0x00, 0xC5, 0x0F}, 9, halves(7, 3),
         quarters(0, 12, 0, 14)},
        {"3 planes keep the screen's plane 3",
         header(16, 2, 3, 2) + Bytes{0xC2, 0xFF, 0xC4, 0x00, 0xC6, 0xF0}, 10, halves(9, 9),
         {15, 15, 15, 15, 8, 8, 8, 8, 15, 15, 15, 15, 8, 8, 8, 8}},
        {"1 plane sets all four planes: colours 0 and 15",
         header(16, 2, 1, 2) + Bytes{0xC1, 0xF0, 0x0F, 0xC2, 0xC3}, 9,
         {15, 15, 15, 15, 0, 0, 0, 0, 0, 0, 0, 0, 15, 15, 15, 15},
         {15, 15, 0, 0, 0, 0, 15, 15, 15, 15, 0, 0, 0, 0, 15, 15}},
        {"2 planes go to planes 0 and 1",
         header(16, 2, 2, 2) + Bytes{0xC2, 0xFF, 0xC2, 0x00, 0xC4, 0xFF}, 12, halves(13, 13),
         halves(15, 15)},
        {"a count of C0 is an empty run and eats its value",
         header(16, 2, 4, 2) + Bytes{0xC0, 0x55, 0xC8, 0xFF, 0xC8, 0x00}, 9, halves(15, 15),
         halves(0, 0)},
        {"width 13 leaves pixels 13-15 alone", [] {
             // Two bytes per line carry 16 pixels, but Xmax is 12. The last three bits of the
             // second byte are decoded and must not reach the screen.
             Bytes h = header(13, 2, 4, 2);
             return h + Bytes{0xC8, 0x00, 0xC8, 0x00};
         }(),
         9, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9, 9}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9, 9}},
        {"file ends inside line 1: its decoded part is drawn",
         // line 1 gets plane 0 and byte 0 of plane 1: bits 0 and 1 cleared, 0 only on the right
         header(16, 2, 4, 2) + Bytes{0xC8, 0xFF, 0xC3, 0x00}, 11, halves(15, 15), halves(8, 10)},
        {"file ends between a count and its value",
         header(16, 2, 4, 2) + Bytes{0xC8, 0xFF, 0xC8}, 9, halves(15, 15), halves(9, 9)},
        {"file ends inside the header", [] {
             // 70 bytes still include the plane count and the bytes per line at 65 to 67, so the
             // picture is accepted and simply has no data. A header cut after byte 0 is refused
             // with -6 instead.
             Bytes h = header(16, 2, 4, 2);
             h.resize(70);
             return h;
         }(),
         9, halves(9, 9), halves(9, 9)},
        {"no bytes per line draws nothing", header(16, 2, 4, 0) + Bytes{0xC8, 0xFF}, 9, halves(9, 9), halves(9, 9)},
        {"Xmax below Xmin draws nothing", [] {
             // Xmin becomes 20 while Xmax stays 15, a negative width. That counts as an empty
             // picture with status 0, not as an error.
             Bytes h = header(16, 2, 4, 2);
             h[4] = 20;
             return h + Bytes{0xC8, 0xFF};
         }(),
         9, halves(9, 9), halves(9, 9)},
    };
    for (const PictureCase& c : cases) {
        Screen screen;
        screen.fill(c.under);
        // Damaged and empty pictures report success too; only the pixels tell how much was drawn.
        EXPECT_EQ(show(screen, c.file), 0) << c.what;
        for (int x = 0; x < 16; ++x) {
            EXPECT_EQ(screen.pixel(x, 0), c.top[x]) << c.what << ", line 0, x " << x;
            EXPECT_EQ(screen.pixel(x, 1), c.bottom[x]) << c.what << ", line 1, x " << x;
        }
        // Pixels right of the picture and the line below it must keep the fill colour, which
        // catches a decoder that runs past its width or height.
        for (int x = 16; x < 640; ++x) ASSERT_EQ(screen.pixel(x, 0), c.under) << c.what;
        for (int x = 0; x < 640; ++x) ASSERT_EQ(screen.pixel(x, 2), c.under) << c.what;
    }
}

// Plain division rounds toward zero, which would turn -5 into 0. The negative branch rounds down:
// (7 + 5) / 8 = 1, giving -8, while -16 stays at -16.
int floorTo8(int x) { return x >= 0 ? x / 8 * 8 : -((7 - x) / 8) * 8; }

TEST(PcxShow, PlacedPictureIsClippedToTheScreen) {
    // A 61 x 40 picture cut from noise: its last byte holds 5 pixels of the picture.
    test::ScratchDir dir;
    Screen source;
    test::drawNoise(source, 21);
    ASSERT_EQ(savePcxRegion(source, dir / "p", 0, 0, 60, 39, 0, KitDisplay::ready), 0);
    const Bytes file = test::readBytes(dir / "p");
    // The places cover a fit, an unaligned x, cuts at each edge, and positions wholly outside. At
    // (630, 479) only one line of 16 pixels is visible, and at (-64, -40) the picture ends at
    // column -4 and line -1, so nothing is. Even then the status is 0.
    const struct {
        int x, y;
    } places[] = {{0, 0}, {13, 7}, {600, 0}, {620, 460}, {-16, -5}, {-5, 3}, {630, 479}, {640, 0}, {0, 480}, {-64, -40}};
    for (const auto& at : places) {
        SCOPED_TRACE(::testing::Message() << "at " << at.x << "," << at.y);
        Screen screen;
        test::drawNoise(screen, 99);
        const Screen before = screen;
        ASSERT_EQ(show(screen, file, at.x, at.y), 0);
        // Only x is rounded down to a byte boundary; y is used as given. A picture asked for at
        // (13, 7) starts at (8, 7).
        const int left = floorTo8(at.x);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                // Maps each screen pixel back into the picture, so the one loop checks both the
                // drawn part and the untouched surroundings.
                const int px = x - left, py = y - at.y;
                const bool inside = px >= 0 && px < 61 && py >= 0 && py < 40;
                const std::uint8_t expected = inside ? source.pixel(px, py) : before.pixel(x, y);
                ASSERT_EQ(screen.pixel(x, y), expected) << x << "," << y;
            }
    }
}

TEST(PcxShow, HugeHeaderSizesDrawOnlyWhatTheFileHoldsOnTheScreen) {
    // 65536 x 65536 with 8,192-byte lines, 1 plane: the data fill line 0 and part of
    // line 1; everything is clipped to the screen and the screen below stays as it was.
    Bytes file = header(65536, 65536, 1, 8192);
    for (int i = 0; i < 8192 / 63 + 20; ++i) file.insert(file.end(), {0xFF, 0xFF});
    Screen screen;
    screen.fill(4);
    EXPECT_EQ(show(screen, file), 0);
    for (int x = 0; x < 640; ++x) {
        ASSERT_EQ(screen.pixel(x, 0), 15);
        ASSERT_EQ(screen.pixel(x, 1), 15);
        ASSERT_EQ(screen.pixel(x, 2), 4);
    }
}

}  // namespace
}  // namespace skv
