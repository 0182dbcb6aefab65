// The screenshots' PNG: netpbm and Pillow must read back every pixel of screens that
// take each path of the encoder (long plain runs, repeated rows, no repeats at all, a
// cut-off bottom, a changed palette).
#include <gtest/gtest.h>

#include "host/script/png_writer.h"
#include "pcx_test_support.h"

namespace skv {
namespace {

// Writes each screen of a shared table as a PNG, lets an independent program turn it into a PPM,
// and compares that with the screen pixel by pixel. expectDecodesToScreen does this for either
// decoder, and the two PngTools tests first make sure that their tool is there. The last test
// needs no tool and checks the encoder's bytes in memory.
const char* const pillowToPpm =
    "import sys; from PIL import Image; im = Image.open(sys.argv[1]); im.load(); "
    "assert im.mode == 'RGB', im.mode; "
    "open(sys.argv[2], 'wb').write(b'P6\\n%d %d\\n255\\n' % im.size + im.tobytes())";

// `rows` is passed to the writer, where 0 gives the full height of the screen; `expectedHeight` is
// what the decoded image must have.
struct PngCase {
    const char* what;
    void (*draw)(Screen&);
    int rows;
    int expectedHeight;
};

const PngCase cases[] = {
    {"white screen: runs far longer than one match", [](Screen& s) { s.fill(15); }, 0, 480},
    {"chart", [](Screen& s) { test::drawSampleChart(s); }, 0, 480},
    {"noise: hardly a repeat", [](Screen& s) { test::drawNoise(s, 5); }, 0, 480},
    {"the chart's rows down to the status line", [](Screen& s) { test::drawSampleChart(s); }, 416, 416},
    {"the 350-line mode with a changed background",
     [](Screen& s) {
         s.setHeight(350);
         test::drawNoise(s, 9);
         // Changes what colour 0 looks like, not the pixels, so the file must take its RGB values
         // from the screen's current palette.
         s.setPaletteColor(0, Rgb{0, 0, 170});
     },
     0, 350},
};

void expectDecodesToScreen(const std::string& decoder) {
    test::ScratchDir dir;
    for (const PngCase& c : cases) {
        SCOPED_TRACE(c.what);
        Screen screen;
        c.draw(screen);
        ASSERT_TRUE(writeScreenPng(screen, dir / "s.png", c.rows));
        const std::string in = "'" + (dir / "s.png").string() + "'", out = "'" + (dir / "s.ppm").string() + "'";
        // The Python script stands in double quotes on the shell line, so it may use only single
        // quotes itself. Its doubled backslashes reach Python as \n.
        const std::string command = decoder == "netpbm" ? "pngtopnm " + in + " > " + out + " 2>/dev/null"
                                                        : "/usr/bin/python3 -c \"" + std::string(pillowToPpm) +
                                                              "\" " + in + " " + out;
        ASSERT_TRUE(test::runCommand(command));
        const test::RgbImage image = test::readPpm(dir / "s.ppm");
        // readPpm gives an empty image for a bad file, so the size must be settled before any
        // pixel is read.
        ASSERT_EQ(image.width, 640);
        ASSERT_EQ(image.height, c.expectedHeight);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                ASSERT_EQ(image.at(x, y), screen.paletteColor(screen.pixel(x, y))) << x << "," << y;
    }
}

TEST(PngTools, NetpbmReadsBackEveryPixel) {
    // A missing tool fails the test instead of skipping it.
    ASSERT_TRUE(test::toolAvailable("pngtopnm")) << "netpbm's pngtopnm is not installed (Debian package netpbm)";
    expectDecodesToScreen("netpbm");
}

TEST(PngTools, PillowReadsBackEveryPixel) {
    ASSERT_TRUE(test::runCommand("/usr/bin/python3 -c 'import PIL' >/dev/null 2>&1"))
        << "Pillow is not installed for /usr/bin/python3 (Debian package python3-pil)";
    expectDecodesToScreen("pillow");
}

TEST(PngWriter, TheFileFrameAndASmallFileForAPlainScreen) {
    Screen screen;
    screen.fill(15);
    screen.setPixel(0, 0, 12);
    screen.setPixel(1, 0, 0);
    const std::vector<std::uint8_t> png = encodeScreenPng(screen);
    const std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 33 bytes are the 8 of the signature and the 25 of the IHDR chunk: length 4, name 4, data 13,
    // CRC 4.
    ASSERT_GT(png.size(), 33u);
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
    // IHDR: 640 x 480, 8 bits, RGB.
    const std::vector<std::uint8_t> header = {0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 2, 128, 0, 0, 1, 224, 8, 2, 0, 0, 0};
    EXPECT_TRUE(std::equal(header.begin(), header.end(), png.begin() + 8));
    // The empty IEND chunk with its well-known CRC closes the file.
    const std::vector<std::uint8_t> end = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    EXPECT_TRUE(std::equal(end.begin(), end.end(), png.end() - 12));
    // A plain screen comes out small: its rows repeat.
    EXPECT_LT(png.size(), 20'000u);
}

}  // namespace
}  // namespace skv
