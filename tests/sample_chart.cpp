/*
 * Paints a fixed, repeatable chart straight onto a Screen, later parts over earlier ones: white
 * fill, time scale, curves, margin marks, status line. The curves and the status cells draw from
 * one generator with a fixed seed, so the number and order of its calls are part of the picture.
 */
#include "sample_chart.h"

#include <algorithm>
#include <random>

namespace skv::test {

void drawSampleChart(Screen& screen) {
    screen.fill(15);
    for (int x = 90; x <= 600; ++x) screen.setPixel(x, 392, 1);
    for (int x = 90; x <= 600; x += 17)
        for (int y = 393; y < 398; ++y) screen.setPixel(x, y, 1);
    std::mt19937 random(7);
    int black = 390, red = 390;
    for (int x = 90; x < 600; ++x) {
        const int blackStep = random() % 9 == 0 ? 4 : 0;
        const int redStep = random() % 13 == 0 ? 4 : 0;
        // A step of 4 fills black down to black - 4 in one column, and the next column starts at
        // that new height, so the curve stays joined.
        for (int s = 0; s <= blackStep; ++s) screen.setPixel(x, std::max(0, black - s), 0);
        for (int s = 0; s <= redStep; ++s) screen.setPixel(x, std::max(0, red - s), 12);
        black = std::max(0, black - blackStep);
        red = std::max(0, red - redStep);
        if (x % 97 == 0)
            for (int y = black - 3; y <= black + 3; ++y) screen.setPixel(x, std::max(0, y), 4);
    }
    for (int y = 380; y > 40; y -= 50)
        for (int x = 80; x < 88; ++x) screen.setPixel(x, y, 1);
    // Status line, text row 26: 40 cells of glyph-like bits in black on white.
    for (int cell = 0; cell < 40; ++cell)
        for (int y = 400; y < 416; ++y) {
            const unsigned bits = y < 403 || y > 412 ? 0u : random() & 0x7Eu;
            for (int i = 0; i < 8; ++i)
                if (bits & (0x80u >> i)) screen.setPixel(cell * 8 + i, y, 0);
        }
}

}  // namespace skv::test
