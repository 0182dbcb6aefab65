// The emulated 16-colour display: 640 x 480 palette indices and 16 palette registers.
// The 640 x 350 mode uses the top 350 lines. Writes that change nothing leave the
// screen clean, so a host presents only frames that really differ, and a part of the
// screen that is drawn again and again (the status line) can tell whether anyone else
// changed a pixel of it since it was drawn.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

namespace skv {

constexpr int screenWidth = 640;
constexpr int screenMaxHeight = 480;

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The display's standard 16 colours (6-bit levels times 4, as a VGA shows them).
const std::array<Rgb, 16>& standardPalette();

// An EGA 64-colour register value (bits 0-2 blue/green/red at 2/3, bits 3-5 at 1/3).
Rgb egaColor(int value);

class Screen {
public:
    Screen();

    int height() const { return height_; }
    void setHeight(int lines);  // 350 or 480; the mode switch clears it

    std::uint8_t pixel(int x, int y) const { return pixels_[y * screenWidth + x]; }
    void setPixel(int x, int y, std::uint8_t color) {
        std::uint8_t& p = pixels_[y * screenWidth + x];
        if (p != color) {
            p = color;
            pixelsChanged(y, y + 1);
        }
    }
    // Eight pixels from (x, y) rightwards, one text cell's row; x + 8 within the row.
    void setEight(int x, int y, const std::uint8_t* colors) {
        std::uint8_t* p = &pixels_[y * screenWidth + x];
        if (std::memcmp(p, colors, 8) != 0) {
            std::memcpy(p, colors, 8);
            pixelsChanged(y, y + 1);
        }
    }
    void fill(std::uint8_t color);
    void fillRows(int top, int bottom, std::uint8_t color);  // inclusive pixel rows
    // Moves pixel rows [from, from+count) to start at row `to`.
    void moveRows(int from, int to, int count);

    const std::uint8_t* row(int y) const { return pixels_.data() + y * screenWidth; }
    // Takes pixel rows first ... last (inclusive) from another screen.
    void copyRows(const Screen& from, int first, int last);

    Rgb paletteColor(int index) const { return palette_[index & 15]; }
    const std::array<Rgb, 16>& palette() const { return palette_; }
    void setPaletteColor(int index, Rgb color);
    void resetPalette();

    // True when something visible changed since the last call.
    bool takeDirty() {
        bool d = dirty_;
        dirty_ = false;
        dirtyFirst_ = screenMaxHeight;
        dirtyEnd_ = 0;
        return d;
    }
    bool isDirty() const { return dirty_; }
    // While dirty: the pixel rows [first, end) that may have changed; outside them nothing
    // did (a palette or mode change counts as every row).
    int dirtyFirstRow() const { return dirtyFirst_; }
    int dirtyEndRow() const { return dirtyEnd_; }

    // A count of the pixel changes so far. The pixel rows [first, end) are as they were
    // when the count stood at `count` unless a pixel of theirs changed after that; a
    // palette change changes no pixel.
    std::uint64_t changeCount() const { return changes_; }
    bool rowsChangedSince(int first, int end, std::uint64_t count) const {
        for (int y = first; y < end; ++y)
            if (rowChangedAt_[y] > count) return true;
        return false;
    }

private:
    void pixelsChanged(int first, int end) {
        touchRows(first, end);
        ++changes_;
        for (int y = first; y < end; ++y) rowChangedAt_[y] = changes_;
    }
    void touchRows(int first, int end) {
        dirty_ = true;
        if (first < dirtyFirst_) dirtyFirst_ = first;
        if (end > dirtyEnd_) dirtyEnd_ = end;
    }

    std::array<std::uint8_t, screenWidth * screenMaxHeight> pixels_{};
    std::array<Rgb, 16> palette_{};
    int height_ = screenMaxHeight;
    bool dirty_ = true;
    int dirtyFirst_ = 0, dirtyEnd_ = screenMaxHeight;
    std::uint64_t changes_ = 0;
    std::array<std::uint64_t, screenMaxHeight> rowChangedAt_{};
};

}  // namespace skv
