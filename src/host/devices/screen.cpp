/*
 * Changes the display in bulk: whole pixel rows, the height and the palette. Row writes go
 * straight to the pixel array and then report their span through pixelsChanged, which widens the
 * dirty range and stamps the rows' change counts. Palette writes compare first and use touchRows,
 * which leaves those counts alone.
 */
#include "host/devices/screen.h"

#include <algorithm>
#include <cstring>

namespace skv {

const std::array<Rgb, 16>& standardPalette() {
    static const std::array<Rgb, 16> palette = {{
        {0, 0, 0},       {0, 0, 168},     {0, 168, 0},     {0, 168, 168},
        {168, 0, 0},     {168, 0, 168},   {168, 84, 0},    {168, 168, 168},
        {84, 84, 84},    {84, 84, 252},   {84, 252, 84},   {84, 252, 252},
        {252, 84, 84},   {252, 84, 252},  {252, 252, 84},  {252, 252, 252},
    }};
    return palette;
}

// Value 20 has bits 2 and 4 set, giving {168, 84, 0}, the standard palette's entry 6.
Rgb egaColor(int value) {
    auto level = [value](int highBit, int lowBit) {
        return static_cast<std::uint8_t>(((value >> highBit) & 1) * 168 + ((value >> lowBit) & 1) * 84);
    };
    return {level(2, 5), level(1, 4), level(0, 3)};
}

Screen::Screen() { palette_ = standardPalette(); }

void Screen::setHeight(int lines) {
    height_ = lines;
    pixelsChanged(0, screenMaxHeight);
}

void Screen::fill(std::uint8_t color) { fillRows(0, screenMaxHeight - 1, color); }

void Screen::fillRows(int top, int bottom, std::uint8_t color) {
    top = std::max(top, 0);
    bottom = std::min(bottom, screenMaxHeight - 1);
    // Stops reversed or wholly off-screen ranges, whose negative row count would become a huge
    // size_t.
    if (top > bottom) return;
    std::memset(pixels_.data() + top * screenWidth, color, static_cast<size_t>(bottom - top + 1) * screenWidth);
    pixelsChanged(top, bottom + 1);
}

// Nothing is clamped here, so both ranges must lie within the 480 rows. They may overlap, hence
// memmove; vacated rows keep their old pixels.
void Screen::moveRows(int from, int to, int count) {
    if (count <= 0) return;
    std::memmove(pixels_.data() + to * screenWidth, pixels_.data() + from * screenWidth,
                 static_cast<size_t>(count) * screenWidth);
    pixelsChanged(to, to + count);
}

// Takes pixels only, not palette or height, and marks the rows changed even if identical.
void Screen::copyRows(const Screen& from, int first, int last) {
    first = std::max(first, 0);
    last = std::min(last, screenMaxHeight - 1);
    if (first > last) return;
    std::memcpy(pixels_.data() + first * screenWidth, from.pixels_.data() + first * screenWidth,
                static_cast<size_t>(last - first + 1) * screenWidth);
    pixelsChanged(first, last + 1);
}

void Screen::setPaletteColor(int index, Rgb color) {
    // The index wraps at 16, so 17 means register 1.
    if (palette_[index & 15] != color) {
        palette_[index & 15] = color;
        touchRows(0, screenMaxHeight);
    }
}

void Screen::resetPalette() {
    if (palette_ != standardPalette()) {
        palette_ = standardPalette();
        touchRows(0, screenMaxHeight);
    }
}

}  // namespace skv
