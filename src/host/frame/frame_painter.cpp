/*
 * Draws the shown screen into a window-sized pixel buffer and reports the rectangles it wrote.
 * paint() fits a 4:3 target into the window, then sends the picture through AreaScale when the
 * target is smaller than the screen in either direction, and through NearestScale otherwise. Both
 * scalers keep their tables between calls, so repeated paints at one size skip that work.
 */
#include "host/frame/frame_painter.h"

#include <algorithm>
#include <cstring>

#include "host/devices/screen.h"

namespace skv {

// A 1000 x 600 window gives w = min(1000, 800) = 800 and h = 600, placed at x = 100, y = 0. The
// lower limit of 1 keeps later divisions by the target's size valid.
PixelRect letterbox(int width, int height) {
    int w = std::min(width, height * 4 / 3);
    int h = std::min(height, w * 3 / 4);
    w = std::max(w, 1);
    h = std::max(h, 1);
    return PixelRect{(width - w) / 2, (height - h) / 2, w, h};
}

bool needsReducing(const PixelRect& target, int sourceHeight) {
    return target.w < screenWidth || target.h < sourceHeight;
}

FramePainter::Painted FramePainter::paint(const ShownFrame& shown, const ShownFrame::Change& change, bool whole,
                                          std::uint32_t* picture, std::ptrdiff_t pitch, int width, int height) {
    Painted painted;
    if (width <= 0 || height <= 0) return painted;
    const int lines = shown.height();
    const ScreenArea everything{0, lines, 0, screenWidth};
    const PixelRect target = letterbox(width, height);
    if (whole) {
        // Only the letterbox's bars once there is a picture to cover the rest: writing a
        // large window twice costs the first frame milliseconds.
        for (int y = 0; y < height; ++y) {
            std::uint32_t* row = picture + y * pitch;
            if (lines <= 0 || y < target.y || y >= target.y + target.h) {
                std::fill_n(row, width, std::uint32_t{0});
            } else {
                std::fill_n(row, target.x, std::uint32_t{0});
                std::fill_n(row + target.x + target.w, width - target.x - target.w, std::uint32_t{0});
            }
        }
    }
    if (lines <= 0) {
        // Nothing shown yet: only the black.
    } else if (needsReducing(target, lines)) {
        const ScreenArea& all = whole ? everything : change.all;
        reduced_.setSize(screenWidth, lines, target.w, target.h);
        // AreaScale tracks rows only, so one row range around all bands goes in and the target's
        // full width comes out. While the other branch runs, reduced_ is not updated; on coming
        // back to the same size, its kept rows are refreshed only by a change or a whole paint
        // that covers the full screen.
        AreaScale::Rows rows = reduced_.update(shown.pixels(), shown.palette(), {all.firstRow, all.endRow});
        if (whole) rows = {0, target.h};
        for (int y = rows.first; y < rows.end; ++y)
            std::memcpy(picture + (target.y + y) * pitch + target.x, reduced_.row(y),
                        static_cast<std::size_t>(target.w) * sizeof(std::uint32_t));
        if (!rows.empty()) painted.areas[painted.count++] = {target.x, target.y + rows.first, target.w, rows.end - rows.first};
    } else {
        std::array<std::uint32_t, 16> texels;
        for (std::size_t i = 0; i < texels.size(); ++i) {
            const Rgb c = shown.palette()[i];
            texels[i] = std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
        }
        nearest_.setTarget(target, lines);
        // A whole paint is one pass over the full screen; otherwise there are at most maxBands
        // bands, which is also the room in painted.areas.
        for (int i = 0; i < (whole ? 1 : change.count); ++i) {
            const ScreenArea& band = whole ? everything : change.bands[static_cast<std::size_t>(i)];
            const PixelRect drawn = nearest_.draw(shown.pixels(), texels, band, picture, pitch);
            if (!drawn.empty()) painted.areas[painted.count++] = drawn;
        }
    }
    // The bars were written too, so one rectangle for the full window replaces those collected
    // above.
    if (whole) {
        painted.areas[0] = {0, 0, width, height};
        painted.count = 1;
    }
    return painted;
}

}  // namespace skv
