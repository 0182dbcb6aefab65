/*
 * Enlarges parts of the screen into a picture using a column table and computed row edges.
 * setTarget() must run before draw(), which finds the output columns and lines belonging to the
 * given area and writes only those. Neighbouring areas share their edges, so separate draws leave
 * no gap or overlap.
 */
#include "host/frame/nearest_scale.h"

#include <algorithm>
#include <cstring>

#include "host/devices/screen.h"

namespace skv {

void NearestScale::setTarget(PixelRect target, int sourceHeight) {
    // At least 1, because rowTop() divides by it.
    sourceHeight = std::max(sourceHeight, 1);
    if (target.x == target_.x && target.y == target_.y && target.w == target_.w && target.h == target_.h &&
        sourceHeight == sourceHeight_)
        return;
    target_ = target;
    sourceHeight_ = sourceHeight;
    source_.resize(static_cast<std::size_t>(std::max(target.w, 0)));
    if (target.w <= 0) return;
    // In 16.16 fixed point from the middle of the first step, as SDL's own nearest stretch
    // steps, so that a picture looks the same whichever way it reaches the window.
    const std::uint32_t step = (std::uint32_t{screenWidth} << 16) / static_cast<std::uint32_t>(target.w);
    // For a target 1280 wide the step is 32768 and the start 16384, so columns 0, 1, 2 read screen
    // columns 0, 0, 1. The position stays below 640 << 16, so no entry points past the row.
    std::uint32_t at = step / 2;
    for (std::size_t x = 0; x < source_.size(); ++x, at += step) source_[x] = static_cast<std::uint16_t>(at >> 16);
}

// Works by binary search, as source_ never decreases. A column beyond the last one shown gives
// source_.size(), which serves as an exclusive end.
int NearestScale::firstColumnShowing(int screenColumn) const {
    return static_cast<int>(std::lower_bound(source_.begin(), source_.end(), screenColumn) - source_.begin());
}

PixelRect NearestScale::draw(const std::uint8_t* pixels, const std::array<std::uint32_t, 16>& texels,
                             ScreenArea area, std::uint32_t* picture, std::ptrdiff_t pitch) const {
    area.firstRow = std::max(area.firstRow, 0);
    area.endRow = std::min(area.endRow, sourceHeight_);
    if (area.empty() || target_.empty()) return {};
    const int first = firstColumnShowing(area.firstColumn);
    const int end = firstColumnShowing(area.endColumn);
    const std::size_t rowBytes = static_cast<std::size_t>(end - first) * sizeof(std::uint32_t);
    for (int y = area.firstRow; y < area.endRow; ++y) {
        const int top = rowTop(y), bottom = rowTop(y + 1);
        if (bottom <= top) continue;
        const std::uint8_t* from = pixels + static_cast<std::ptrdiff_t>(y) * screenWidth;
        std::uint32_t* line = picture + top * pitch + target_.x;
        for (int x = first; x < end; ++x) line[x] = texels[from[source_[static_cast<std::size_t>(x)]] & 15];
        // Only a row's first line goes through the palette; its other lines are copies of the
        // written span.
        for (int copy = top + 1; copy < bottom; ++copy)
            std::memcpy(picture + copy * pitch + target_.x + first, line + first, rowBytes);
    }
    const int top = rowTop(area.firstRow);
    return {target_.x + first, top, end - first, rowTop(area.endRow) - top};
}

}  // namespace skv
