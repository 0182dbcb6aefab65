// savePcxRegion: the bytes of the file, the rectangle rules and the failures.
#include <gtest/gtest.h>

#include "kit/pcx.h"
#include "kit/pcx_encode.h"
#include "pcx_test_support.h"

namespace skv {
namespace {

using test::Bytes;

// Tests the picture writer from two sides. Most tests call savePcxRegion on a Screen and read the
// file back as bytes from a ScratchDir, while the PcxSaveBlocks tests also hand writePcxPicture a
// BlockRecorder, which catches the output blocks in memory and can refuse one of them. field16
// reads the header's little-endian words and repeatPattern builds long expected bodies. A result
// of 0 means the picture was written; the other results tell a refusal, a file that cannot be
// created, or a block that failed.
unsigned field16(const Bytes& file, std::size_t at) { return file[at] | file[at + 1] << 8; }

Bytes repeatPattern(const Bytes& pattern, std::size_t times) {
    Bytes all;
    for (std::size_t i = 0; i < times; ++i) all.insert(all.end(), pattern.begin(), pattern.end());
    return all;
}

// Each of the 416 rows has four planes of 80 bytes 0xFF. One plane line is two runs, 0xFF 0xFF for
// 63 bytes and 0xD1 0xFF for 17 more (0xD1 is 0xC0 + 17), so 4 bytes. That makes 416 * 4 * 4 =
// 6656 bytes, and 6784 with the 128-byte header.
TEST(PcxSave, AllWhiteChartRegionIs6784BytesOfWhitePlaneLines) {
    test::ScratchDir dir;
    Screen screen;
    screen.fill(15);
    ASSERT_EQ(savePcxRegion(screen, dir / "temp.skv", 0, 0, 640, 415, 0, KitDisplay::ready), 0);
    const Bytes file = test::readBytes(dir / "temp.skv");
    ASSERT_EQ(file.size(), 6784u);
    EXPECT_EQ(Bytes(file.begin() + 128, file.end()), repeatPattern({0xFF, 0xFF, 0xD1, 0xFF}, 416 * 4));
}

TEST(PcxSave, HeaderOfTheChartRegion) {
    test::ScratchDir dir;
    Screen screen;
    screen.fill(15);
    ASSERT_EQ(savePcxRegion(screen, dir / "chart", 0, 0, 640, 415, 0, KitDisplay::ready), 0);
    const Bytes file = test::readBytes(dir / "chart");
    ASSERT_GE(file.size(), 128u);
    EXPECT_EQ(file[0], 10);
    EXPECT_EQ(file[1], 5);
    EXPECT_EQ(file[2], 1);
    EXPECT_EQ(file[3], 1);
    EXPECT_EQ(field16(file, 4), 0u);
    EXPECT_EQ(field16(file, 6), 0u);
    // The call asks for x2 = 640, one past the last column, and the header must hold the cut value
    // 639.
    EXPECT_EQ(field16(file, 8), 639u);
    EXPECT_EQ(field16(file, 10), 415u);
    // These two words give the whole screen, 640 x 480, although only 416 rows are saved.
    EXPECT_EQ(field16(file, 12), 640u);
    EXPECT_EQ(field16(file, 14), 480u);
    const unsigned palette[16][3] = {
        {0, 0, 0},     {0, 0, 168},    {0, 168, 0},    {0, 168, 168},  {168, 0, 0},    {168, 0, 168},
        {168, 84, 0},  {168, 168, 168}, {84, 84, 84},  {84, 84, 252},  {84, 252, 84},  {84, 252, 252},
        {252, 84, 84}, {252, 84, 252},  {252, 252, 84}, {252, 252, 252},
    };
    // The palette starts at byte 16 with three bytes a colour, so colour 15 takes bytes 61 to 63,
    // just before the byte checked at 64.
    for (int c = 0; c < 16; ++c)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(file[16 + 3 * c + k], palette[c][k]) << "colour " << c;
    EXPECT_EQ(file[64], 0);
    EXPECT_EQ(file[65], 4);
    EXPECT_EQ(field16(file, 66), 80u);
    EXPECT_EQ(field16(file, 68), 1u);
    // Bytes 70 to 127 fill the header up to its 128 bytes and must be zero.
    EXPECT_EQ(Bytes(file.begin() + 70, file.begin() + 128), Bytes(58, 0));
}

// Colour 6 lies at 16 + 3 * 6 = 34 in the header. The odd values 1, 2, 3 show that the palette is
// read from the screen at the time of saving and that its components go out in the order they were
// set.
TEST(PcxSave, PaletteComesFromTheDisplay) {
    test::ScratchDir dir;
    Screen screen;
    screen.setPaletteColor(6, {1, 2, 3});
    ASSERT_EQ(savePcxRegion(screen, dir / "p", 0, 0, 7, 0, 0, KitDisplay::ready), 0);
    const Bytes file = test::readBytes(dir / "p");
    EXPECT_EQ(Bytes(file.begin() + 34, file.begin() + 37), (Bytes{1, 2, 3}));
}

// The first four numbers are the rectangle asked for, the rest what the header must say. Only xMin
// is rounded, down to a multiple of 8; xMax keeps the exact last pixel even when bytesPerLine
// covers more.
struct RectCase {
    int x1, y1, x2, y2;
    unsigned xMin, yMin, xMax, yMax, bytesPerLine;
};

// The line length follows from the rounded start. For x 600 to 9999 the end is cut to 639, which
// leaves 40 pixels or 5 bytes, and an odd count goes up to the next even one, 6.
TEST(PcxSave, RectangleRoundsXminDownAndCutsToTheScreen) {
    const RectCase cases[] = {
        {5, 10, 20, 12, 0, 10, 20, 12, 4},          // 21 pixels: 3 bytes, made even
        {13, 0, 13, 0, 8, 0, 13, 0, 2},             // one pixel inside the second byte
        {0, 0, 640, 415, 0, 0, 639, 415, 80},       // the chart as the save dialog asks
        {600, 470, 9999, 9999, 600, 470, 639, 479, 6},
        {632, 479, 700, 479, 632, 479, 639, 479, 2}, // second byte lies past the edge
    };
    test::ScratchDir dir;
    Screen screen;
    screen.fill(15);
    for (const RectCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2);
        ASSERT_EQ(savePcxRegion(screen, dir / "r", c.x1, c.y1, c.x2, c.y2, 0, KitDisplay::ready), 0);
        const Bytes file = test::readBytes(dir / "r");
        // Stops a case whose file is shorter than a header, because field16 indexes the vector
        // without a bounds check.
        ASSERT_GE(file.size(), 128u);
        EXPECT_EQ(field16(file, 4), c.xMin);
        EXPECT_EQ(field16(file, 6), c.yMin);
        EXPECT_EQ(field16(file, 8), c.xMax);
        EXPECT_EQ(field16(file, 10), c.yMax);
        EXPECT_EQ(field16(file, 66), c.bytesPerLine);
    }
}

TEST(PcxSave, PlaneLinesInPlaneOrderWithTheirOwnRuns) {
    // One screen line: plane 0 holds 01 C5 02 3C then zeros, plane 2 holds 80 then
    // zeros, planes 1 and 3 are empty.
    Screen screen;
    screen.fill(0);
    // 0xC5 has its top two bits set, as a run count has, so it cannot stand alone in the file and
    // must come out as a run of one, C1 C5. The other three values are below 0xC0 and go out as
    // they are.
    const std::uint8_t plane0[4] = {0x01, 0xC5, 0x02, 0x3C};
    for (int b = 0; b < 4; ++b)
        for (int i = 0; i < 8; ++i)
            if (plane0[b] & (0x80 >> i)) screen.setPixel(8 * b + i, 7, 1);
    // Pixel 0 is still free, since the first plane 0 byte, 0x01, sets only pixel 7. Colour 4 puts
    // its one bit in plane 2, which makes that plane's first byte 0x80.
    screen.setPixel(0, 7, 4);
    test::ScratchDir dir;
    ASSERT_EQ(savePcxRegion(screen, dir / "line", 0, 7, 639, 7, 0, KitDisplay::ready), 0);
    const Bytes file = test::readBytes(dir / "line");
    // Every plane line must decode to 80 bytes, and a run holds at most 63. The zeros after the
    // four bytes of plane 0 number 76, written as 63 (FF 00) and 13 (CD 00).
    const Bytes expected = {
        0x01, 0xC1, 0xC5, 0x02, 0x3C, 0xFF, 0x00, 0xCD, 0x00,  // 4 bytes, then 63 + 13 zeros
        0xFF, 0x00, 0xD1, 0x00,                                // plane 1
        0x80, 0xFF, 0x00, 0xD0, 0x00,                          // plane 2: 80, then 63 + 16 zeros
        0xFF, 0x00, 0xD1, 0x00,                                // plane 3
    };
    ASSERT_GE(file.size(), 128u);
    EXPECT_EQ(Bytes(file.begin() + 128, file.end()), expected);
}

TEST(PcxSave, SavingOverAnExistingFileReplacesAllOfIt) {
    test::ScratchDir dir;
    // The older file is 20000 bytes against the 6784 of the new picture, so a save that did not
    // cut the file would leave a tail of 0x55 and differ from the fresh one.
    test::writeBytes(dir / "old.skv", Bytes(20000, 0x55));
    Screen screen;
    screen.fill(15);
    ASSERT_EQ(savePcxRegion(screen, dir / "old.skv", 0, 0, 640, 415, 0, KitDisplay::ready), 0);
    ASSERT_EQ(savePcxRegion(screen, dir / "fresh.skv", 0, 0, 640, 415, 0, KitDisplay::ready), 0);
    EXPECT_EQ(test::readBytes(dir / "old.skv"), test::readBytes(dir / "fresh.skv"));
}

TEST(PcxSave, NameIsUsedExactlyAsGiven) {
    test::ScratchDir dir;
    Screen screen;
    // The name is 6 + 140 + 4 = 150 characters, with a space and an upper-case extension, so
    // shortening it, changing its case or adding an extension would show.
    const std::string longName = "Chart " + std::string(140, 'x') + ".SKV";
    ASSERT_EQ(savePcxRegion(screen, dir / longName, 0, 0, 7, 0, 0, KitDisplay::ready), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / longName));
    EXPECT_FALSE(std::filesystem::exists(dir / (longName + ".skv")));
}

// `what` is only the text shown on failure; `status` is the exact result expected for this display
// state and rectangle.
struct RefusalCase {
    const char* what;
    KitDisplay display;
    int x1, y1, x2, y2;
    std::int16_t status;
};

// The display is checked before the rectangle: with no display, x1 = 700 gives -6 and not -27. An
// x2 of 640 is merely cut to the edge, while an x1 of 640 is refused because no column would be
// left.
TEST(PcxSave, RefusalsLeaveTheOlderFileAsItWas) {
    const RefusalCase cases[] = {
        {"no display", KitDisplay::none, 0, 0, 640, 415, -6},
        {"not in graphics mode", KitDisplay::notInGraphicsMode, 0, 0, 640, 415, -7},
        {"display checked before the rectangle", KitDisplay::none, 700, 0, 640, 415, -6},
        {"x1 off the right edge", KitDisplay::ready, 640, 0, 700, 415, -27},
        {"y1 below the bottom", KitDisplay::ready, 0, 480, 640, 500, -27},
        {"negative x1", KitDisplay::ready, -1, 0, 640, 415, -27},
        {"negative y1", KitDisplay::ready, 0, -8, 640, 415, -27},
        {"x2 left of x1", KitDisplay::ready, 100, 0, 99, 415, -27},
        {"y2 above y1", KitDisplay::ready, 0, 100, 640, 99, -27},
    };
    test::ScratchDir dir;
    Screen screen;
    for (const RefusalCase& c : cases) {
        // Written anew for each case, so that damage done by one refusal is not blamed on the
        // next.
        test::writeBytes(dir / "f", Bytes(100, 1));
        EXPECT_EQ(savePcxRegion(screen, dir / "f", c.x1, c.y1, c.x2, c.y2, 0, c.display), c.status) << c.what;
        EXPECT_EQ(test::readBytes(dir / "f"), Bytes(100, 1)) << c.what;
    }
    // The loop looks only at "f"; this pass over the folder catches any other file a refusal may
    // have made.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename(), "f") << "left behind";
}

// The path fails in two ways: its folder is missing, or it is itself a folder. The last call also
// has no display and still expects -1 rather than -6, so a file that cannot be created counts
// first.
TEST(PcxSave, FileThatCannotBeCreatedIsMinusOne) {
    test::ScratchDir dir;
    Screen screen;
    EXPECT_EQ(savePcxRegion(screen, dir / "no-such-dir" / "x.skv", 0, 0, 640, 415, 0, KitDisplay::ready), -1);
    EXPECT_EQ(savePcxRegion(screen, dir.path(), 0, 0, 640, 415, 0, KitDisplay::ready), -1);
    // Nothing is created even when the display would have refused as well.
    EXPECT_EQ(savePcxRegion(screen, dir / "no-such-dir" / "x.skv", 0, 0, 640, 415, 0, KitDisplay::none), -1);
}

// /dev/full can be opened, but writes to it fail with a full disk. The result depends on which
// block fails: the last one gives its own size, here 128 + 4 * 4 = 144, and an earlier one gives
// -4.
TEST(PcxSave, FullDiskGivesMinus4OrTheLastBlocksByteCount) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to stand in for a full disk";
    Screen screen;
    screen.fill(15);
    // One white line: header plus four 4-byte plane lines, all in the last block.
    EXPECT_EQ(savePcxRegion(screen, "/dev/full", 0, 0, 639, 0, 0, KitDisplay::ready), 128 + 16);
    // The busy chart fills a block long before the end.
    test::drawNoise(screen, 3);
    EXPECT_EQ(savePcxRegion(screen, "/dev/full", 0, 0, 640, 415, 0, KitDisplay::ready), -4);
}

// Keeps the blocks as they are handed on; can refuse block number `failAt` (0-based).
class BlockRecorder final : public PcxOutput {
public:
    // With the default SIZE_MAX no block is ever refused, and the recorder simply keeps them all.
    explicit BlockRecorder(std::size_t failAt = SIZE_MAX) : failAt_(failAt) {}
    bool write(const std::uint8_t* data, std::size_t size) override { return keep(data, size); }
    bool writeLast(const std::uint8_t* data, std::size_t size) override { return keep(data, size); }
    std::vector<Bytes> blocks;

private:
    // Both kinds of write come here, so failAt_ counts ordinary blocks and the last one in a
    // single sequence. A refused block is not stored, so the count stays at failAt_ and later
    // writes are refused too.
    bool keep(const std::uint8_t* data, std::size_t size) {
        if (blocks.size() == failAt_) return false;
        // Copies the bytes, so the record does not depend on the caller's buffer after the call.
        blocks.emplace_back(data, data + size);
        return true;
    }
    std::size_t failAt_;
};

// Must describe the same region as the savePcxRegion call for 0, 0, 640, 415, because one test
// compares the two outputs byte for byte.
PcxHeader chartHeader(int bytesPerLine = 80) {
    PcxHeader h;
    h.xMax = 639;
    h.yMax = 415;
    h.bytesPerLine = static_cast<std::uint16_t>(bytesPerLine);
    h.palette = standardPalette();
    return h;
}

// A plane line of 80 bytes can grow to 160 when every byte needs a count before it. A block is
// therefore handed on once fewer than 160 of its 4096 bytes may be free, which puts every block
// but the last between 3936 and 4096 bytes.
TEST(PcxSaveBlocks, BlocksAreHandedOnOnlyWhenTheWorstPlaneLineMightNotFit) {
    Screen screen;
    test::drawNoise(screen, 8);
    test::ScratchDir dir;
    ASSERT_EQ(savePcxRegion(screen, dir / "n", 0, 0, 640, 415, 0, KitDisplay::ready), 0);
    BlockRecorder recorder;
    ASSERT_EQ(writePcxPicture(screen, chartHeader(), recorder), 0);
    ASSERT_GT(recorder.blocks.size(), 10u);
    Bytes all;
    for (std::size_t i = 0; i < recorder.blocks.size(); ++i) {
        const Bytes& b = recorder.blocks[i];
        if (i + 1 < recorder.blocks.size()) {
            EXPECT_GE(b.size(), 4096u - 160) << "block " << i;
            EXPECT_LE(b.size(), 4096u) << "block " << i;
        }
        all.insert(all.end(), b.begin(), b.end());
    }
    // Joined together, the blocks must equal the saved file, so the places where they are cut
    // leave no trace in the picture.
    EXPECT_EQ(all, test::readBytes(dir / "n"));
}

TEST(PcxSaveBlocks, FailedBlockIsMinus4AndFailedLastBlockIsItsSize) {
    Screen screen;
    test::drawNoise(screen, 8);
    BlockRecorder failsFirst(0);
    EXPECT_EQ(writePcxPicture(screen, chartHeader(), failsFirst), -4);

    // A first run without failures finds the number of the last block. The same screen and header
    // give the same blocks again, so the second run can refuse exactly that one and compare the
    // result with its recorded size.
    BlockRecorder counting;
    ASSERT_EQ(writePcxPicture(screen, chartHeader(), counting), 0);
    const std::size_t last = counting.blocks.size() - 1;
    BlockRecorder failsLast(last);
    EXPECT_EQ(writePcxPicture(screen, chartHeader(), failsLast), static_cast<int>(counting.blocks[last].size()));
}

}  // namespace
}  // namespace skv
