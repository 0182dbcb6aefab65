// The window's picture drawn on the CPU into 32-bit pixels the window shows (X11 shared
// memory, a GDI DIB section): the screen in a 4:3 area centred in the window, black bars
// around it, nearest-neighbour when the area is at least the screen's size and area-averaged
// below it, so that no row of a glyph drops out. Only what a change touched is redrawn and
// told back, band by band, so that the window sends no more than that.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "host/frame/area_scale.h"
#include "host/frame/nearest_scale.h"
#include "host/frame/shown_frame.h"

namespace skv {

// Where a 4:3 picture goes in an output of `width` x `height` pixels.
PixelRect letterbox(int width, int height);

// A screen `sourceHeight` rows high shown in `target` is reduced rather than scaled up.
bool needsReducing(const PixelRect& target, int sourceHeight);

class FramePainter {
public:
    struct Painted {
        std::array<PixelRect, ShownFrame::maxBands> areas{};
        int count = 0;
    };

    // Brings `picture` (`width` x `height` pixels as 0x00RRGGBB, `pitch` pixels a row) up
    // to date with `shown` after `change`; `whole` paints every pixel, the bars included
    // (after a resize, or when the window lost its picture). Returns what it painted.
    Painted paint(const ShownFrame& shown, const ShownFrame::Change& change, bool whole, std::uint32_t* picture,
                  std::ptrdiff_t pitch, int width, int height);

private:
    NearestScale nearest_;
    AreaScale reduced_;
};

}  // namespace skv
