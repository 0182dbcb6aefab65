// Independent checks: netpbm and Pillow read what we write, and we show what netpbm's
// ppmtopcx writes. The tools are part of the test setup (netpbm, python3-pil).
#include <gtest/gtest.h>

#include <random>

#include "kit/pcx.h"
#include "pcx_test_support.h"

namespace skv {
namespace {

// The absolute path bypasses PATH, so the availability check and the decoding use the same
// interpreter.
const char* const pillowPython = "/usr/bin/python3";

// Decodes with Pillow to a binary PPM.
const char* const pillowToPpm =
    "import sys; from PIL import Image; im = Image.open(sys.argv[1]).convert('RGB'); "
    "open(sys.argv[2], 'wb').write(b'P6\\n%d %d\\n255\\n' % im.size + im.tobytes())";

// The import itself is the check: Python exits with a nonzero status when the module is absent.
bool pillowAvailable() {
    return test::runCommand(std::string(pillowPython) + " -c 'import PIL' >/dev/null 2>&1");
}

struct Region {
    const char* what;
    int x1, y1, x2, y2;
    bool paddedLine;  // bytes per line one more than the width needs
};

enum class Decoder { netpbm, pillow };

// pcxtoppm writes the image to standard output, which the shell redirects, while the Pillow script
// opens the target itself. A failed command gives an empty image, which the caller's width check
// then reports.
test::RgbImage decodeWith(Decoder decoder, const std::filesystem::path& pcx, const std::filesystem::path& ppm) {
    const std::string command =
        decoder == Decoder::netpbm
            ? "pcxtoppm '" + pcx.string() + "' > '" + ppm.string() + "' 2>/dev/null"
            : std::string(pillowPython) + " -c \"" + pillowToPpm + "\" '" + pcx.string() + "' '" + ppm.string() + "'";
    if (!test::runCommand(command)) return {};
    return test::readPpm(ppm);
}

void expectDecodesToScreen(Decoder decoder) {
    // The regions cover clamping and byte alignment. x1 = 5 is saved from column 0, so x2 = 124
    // gives 125 pixels in 16 bytes, an even count. x2 = 100 gives 101 pixels in 13 bytes, which is
    // padded to 14.
    const Region regions[] = {
        {"chart", 0, 0, 640, 415, false},
        {"whole noisy screen", 0, 0, 639, 479, false},
        {"odd width from x1 = 5", 5, 3, 124, 50, false},
        {"odd width and a padding byte", 5, 3, 100, 50, true},
    };
    test::ScratchDir dir;
    for (const Region& r : regions) {
        SCOPED_TRACE(r.what);
        // Pillow 9's 4-plane unpacker assumes lines without padding (Pillow issue #8952).
        if (r.paddedLine && decoder == Decoder::pillow) continue;
        Screen screen;
        if (std::string(r.what) == "chart")
            test::drawSampleChart(screen);
        else
            test::drawNoise(screen, 17);
        ASSERT_EQ(savePcxRegion(screen, dir / "s.skv", r.x1, r.y1, r.x2, r.y2, 0, KitDisplay::ready), 0);
        const test::RgbImage image = decodeWith(decoder, dir / "s.skv", dir / "s.ppm");
        // Repeats the saver's rounding: the left edge moves down to a multiple of 8, and the right
        // and bottom edges stop at the screen. For the chart, x2 = 640 becomes 639, a width of
        // 640.
        const int left = r.x1 / 8 * 8, right = std::min(r.x2, 639), bottom = std::min(r.y2, 479);
        ASSERT_EQ(image.width, right - left + 1);
        ASSERT_EQ(image.height, bottom - r.y1 + 1);
        // The decoders return colours, not colour numbers, so each screen pixel goes through the
        // palette first. This checks the palette in the file along with the pixels.
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                ASSERT_EQ(image.at(x, y), screen.paletteColor(screen.pixel(left + x, r.y1 + y))) << x << "," << y;
    }
}

TEST(PcxTools, NetpbmDecodesSavedPicturesToTheScreensColours) {
    ASSERT_TRUE(test::toolAvailable("pcxtoppm")) << "netpbm's pcxtoppm is not installed (Debian package netpbm)";
    expectDecodesToScreen(Decoder::netpbm);
}

TEST(PcxTools, PillowDecodesSavedPicturesToTheScreensColours) {
    ASSERT_TRUE(pillowAvailable()) << "Pillow is not installed for " << pillowPython
                                   << " (Debian package python3-pil)";
    expectDecodesToScreen(Decoder::pillow);
}

struct PpmtopcxCase {
    const char* what;
    int planes;
    // Must not exceed 2 to the power of planes, or the indices would not fit the planes.
    int colors;           // palette entries used, indices 0 .. colors - 1
    const char* options;  // beyond -palette and -planes
    std::uint8_t under;   // screen colour before showing
};

TEST(PcxTools, PicturesWrittenByPpmtopcxShowCorrectly) {
    ASSERT_TRUE(test::toolAvailable("ppmtopcx")) << "netpbm's ppmtopcx is not installed (Debian package netpbm)";
    const PpmtopcxCase cases[] = {
        {"4 planes", 4, 16, "", 5},
        {"4 planes placed elsewhere: the position is not used", 4, 16, "-xpos=16 -ypos=5", 5},
        {"3 planes keep plane 3", 3, 8, "", 8},
        {"1 plane: black and white", 1, 2, "", 5},
    };
    // 203 pixels are 25 full bytes and 3 bits, so the last byte of each plane line is only partly
    // picture.
    const int width = 203, height = 37;  // width not a multiple of 8
    test::ScratchDir dir;
    for (const PpmtopcxCase& c : cases) {
        SCOPED_TRACE(c.what);
        // In the 1-plane palette index 1 is white: it shows as colour 15.
        auto screenColor = [&](int index) { return c.planes == 1 ? index * 15 : index; };
        test::RgbImage palette{c.colors, 1, {}};
        // Uses the screen's own standard colours in index order, so that a palette index in the
        // file equals the expected colour number, apart from the 1-plane mapping.
        for (int i = 0; i < c.colors; ++i) palette.pixels.push_back(standardPalette()[screenColor(i)]);
        test::writePpm(dir / "palette.ppm", palette);

        std::mt19937 random(static_cast<unsigned>(c.planes));
        // The indices are kept beside the RGB image because showing is checked by colour number;
        // the file's palette plays no part in the comparison.
        std::vector<int> indices;
        test::RgbImage image{width, height, {}};
        for (int i = 0; i < width * height; ++i) {
            indices.push_back(static_cast<int>(random() % static_cast<unsigned>(c.colors)));
            image.pixels.push_back(palette.pixels[indices.back()]);
        }
        test::writePpm(dir / "in.ppm", image);
        const auto pcx = dir / "in.pcx";
        ASSERT_TRUE(test::runCommand("ppmtopcx -palette='" + (dir / "palette.ppm").string() + "' -planes=" +
                                     std::to_string(c.planes) + " " + c.options + " '" + (dir / "in.ppm").string() +
                                     "' > '" + pcx.string() + "' 2>/dev/null"));
        const test::Bytes bytes = test::readBytes(pcx);
        ASSERT_GT(bytes.size(), 128u);
        // The expected colours below depend on the plane count, so a different choice by the tool
        // has to stop the test here rather than appear as wrong pixels.
        ASSERT_EQ(bytes[65], c.planes) << "ppmtopcx wrote another plane count";

        Screen screen;
        screen.fill(c.under);
        ASSERT_EQ(showPcxFile(screen, pcx, 0, 0, 0, KitDisplay::ready), 0);
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                // The picture is expected at (0, 0) in each case, including the one written with
                // an offset of 16 and 5.
                const bool inside = x < width && y < height;
                const int index = inside ? indices[static_cast<std::size_t>(y) * width + x] : -1;
                // With 3 planes the screen's bit 3 survives: over colour 8, index 5 shows as 13.
                // With 4 planes index 5 shows as 5 whatever was there, and with 1 plane index 1
                // shows as 15.
                const int expected = !inside ? c.under : c.planes == 3 ? (c.under & 8) | index : screenColor(index);
                ASSERT_EQ(screen.pixel(x, y), expected) << x << "," << y;
            }
    }
}

}  // namespace
}  // namespace skv
