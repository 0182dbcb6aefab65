// Run-length coding of single plane lines.
#include <gtest/gtest.h>

#include "kit/pcx_encode.h"
#include "pcx_test_support.h"

namespace skv {
namespace {

using test::Bytes;

Bytes repeat(std::size_t count, std::uint8_t value) { return Bytes(count, value); }

Bytes encode(const Bytes& line) {
    // Coding can at most double a line, and the extra byte keeps the buffer from being empty for
    // an empty line. The resize then cuts the filler off at the returned length.
    Bytes out(2 * line.size() + 1, 0xEE);
    out.resize(encodePlaneLine(line, out.data()));
    return out;
}

struct EncodeCase {
    const char* what;
    Bytes line;
    Bytes code;
};

// A run is written as 0xC0 plus its length, then the value, so 80 equal bytes become 63 (0xFF) and
// 17 (0xD1). A single byte of 0xC0 or more would read as such a count and needs 0xC1 before it; a
// lower one stands as it is.
TEST(PcxEncodePlaneLine, WritesRunsOfAtMost63AndEscapesHighSingles) {
    const EncodeCase cases[] = {
        {"white plane line", repeat(80, 0xFF), {0xFF, 0xFF, 0xD1, 0xFF}},
        {"zero plane line", repeat(80, 0x00), {0xFF, 0x00, 0xD1, 0x00}},
        {"lone C5 between others", {0x01, 0xC5, 0x02}, {0x01, 0xC1, 0xC5, 0x02}},
        {"lone 3C between others", {0x01, 0x3C, 0x02}, {0x01, 0x3C, 0x02}},
        {"lone C0 and BF at the edge", {0xC0, 0x01, 0xBF}, {0xC1, 0xC0, 0x01, 0xBF}},
        {"63 then a single low byte", repeat(64, 0x2A), {0xFF, 0x2A, 0x2A}},
        {"63 then a single high byte", repeat(64, 0xE0), {0xFF, 0xE0, 0xC1, 0xE0}},
        {"pair of low bytes is a run", {0x05, 0x05}, {0xC2, 0x05}},
        {"126 exactly two full runs", repeat(126, 0x00), {0xFF, 0x00, 0xFF, 0x00}},
        {"empty line", {}, {}},
    };
    for (const EncodeCase& c : cases) EXPECT_EQ(encode(c.line), c.code) << c.what;
}

TEST(PcxEncodePlaneLine, WorstCaseStaysWithinTwiceTheLine) {
    Bytes line;
    // C0 and C1 in turn never form a run and both need the escape, so every byte costs two.
    for (int i = 0; i < 80; ++i) line.push_back(static_cast<std::uint8_t>(0xC0 + i % 2));
    const Bytes code = encode(line);
    EXPECT_EQ(code.size(), 160u);
    Bytes expected;
    for (std::uint8_t b : line) expected.insert(expected.end(), {0xC1, b});
    EXPECT_EQ(code, expected);
}

TEST(PcxScreenPlaneLines, SplitsIndicesIntoPlanesLeftmostPixelInBit7) {
    Screen screen;
    screen.fill(0);
    const std::uint8_t colors[8] = {1, 2, 4, 8, 15, 0, 3, 12};
    for (int i = 0; i < 8; ++i) screen.setPixel(16 + i, 5, colors[i]);
    // Byte column 2 starts at pixel 16. Colours 1, 15 and 3, at places 0, 4 and 6, are the odd
    // ones, which gives plane 0 its 10001010.
    const ScreenPlaneLines lines = screenPlaneLines(screen, 5, 2, 2);
    EXPECT_EQ(lines[0][0], 0b10001010);
    EXPECT_EQ(lines[1][0], 0b01001010);
    EXPECT_EQ(lines[2][0], 0b00101001);
    EXPECT_EQ(lines[3][0], 0b00011001);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(lines[p][1], 0) << "plane " << p;
}

TEST(PcxScreenPlaneLines, ColumnsPastTheRightEdgeReadAsZero) {
    Screen screen;
    screen.fill(15);
    // Byte column 79 covers pixels 632 to 639; column 80 would start at 640, past the screen.
    const ScreenPlaneLines lines = screenPlaneLines(screen, 0, 79, 2);
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(lines[p][0], 0xFF);
        EXPECT_EQ(lines[p][1], 0x00);
    }
}

}  // namespace
}  // namespace skv
