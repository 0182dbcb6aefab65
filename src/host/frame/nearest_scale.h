// The screen scaled up nearest-neighbour into a 32-bit picture on the CPU, for a presenter
// that owns its window's pixels. Each screen row goes to whole output rows of its own, so
// that redrawing only the changed part matches a full redraw exactly; each output column
// shows the screen column under its centre, as SDL reckons it. Plain C++, for every window host.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace skv {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

// Screen rows [firstRow, endRow) and columns [firstColumn, endColumn).
struct ScreenArea {
    int firstRow = 0, endRow = 0, firstColumn = 0, endColumn = 0;
    bool empty() const { return endRow <= firstRow || endColumn <= firstColumn; }
};

class NearestScale {
public:
    // The screen, 640 x `sourceHeight`, fills `target` of the picture.
    void setTarget(PixelRect target, int sourceHeight);

    // Writes what the screen `area` of `pixels` (640 palette indices a row) shows, through
    // `texels` (a pixel value for each index), into `picture` (`pitch` pixels a row).
    // Returns the picture's pixels written.
    PixelRect draw(const std::uint8_t* pixels, const std::array<std::uint32_t, 16>& texels, ScreenArea area,
                   std::uint32_t* picture, std::ptrdiff_t pitch) const;

private:
    int rowTop(int screenRow) const { return target_.y + screenRow * target_.h / sourceHeight_; }
    int firstColumnShowing(int screenColumn) const;

    PixelRect target_;
    int sourceHeight_ = 1;
    std::vector<std::uint16_t> source_;  // the screen column of each output column
};

}  // namespace skv
