// The emulated screen made smaller for a window below its own size, by area averaging: each
// output pixel is the mean colour of the screen pixels it covers, so a one-pixel line never
// drops out (nearest-neighbour would skip whole rows: "=" would show as "-", "R" as "H").
// An axis that is not reduced is scaled nearest-neighbour, row for row as the presenter's
// own scaling, so it stays crisp. Plain C++, shared by the window hosts and tested alone.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host/devices/screen.h"

namespace skv {

class AreaScale {
public:
    // Rows [first, end).
    struct Rows {
        int first = 0, end = 0;
        bool empty() const { return end <= first; }
    };

    // A source of `sourceWidth` x `sourceHeight` palette indices, an output of `width` x
    // `height`; a change of any of them makes every output row stale.
    void setSize(int sourceWidth, int sourceHeight, int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // Recomputes the output from the source rows [changed.first, changed.end) of `pixels`
    // (`sourceWidth` indices a row) shown through `palette`; every row after a size change.
    // Returns the output rows that were recomputed.
    Rows update(const std::uint8_t* pixels, const std::array<Rgb, 16>& palette, Rows changed);

    // An output row, as 0x00RRGGBB.
    const std::uint32_t* row(int y) const { return output_.data() + static_cast<std::size_t>(y) * width_; }

private:
    struct Tap {
        int source;
        std::uint32_t weight;  // of 1 << weightBits for one output pixel
    };
    struct Axis {
        std::vector<int> firstTap;  // output pixel i uses taps [firstTap[i], firstTap[i + 1])
        std::vector<Tap> taps;
        void build(int sourceLength, int length);
    };

    void scaleRow(const std::uint8_t* pixels, const std::array<Rgb, 16>& palette, int sourceRow);
    void blendRow(int y);

    int sourceWidth_ = 0, sourceHeight_ = 0, width_ = 0, height_ = 0;
    bool stale_ = true;
    Axis columns_, rows_;
    std::vector<std::uint16_t> across_;  // each source row reduced across: width_ x 3 channels
    std::vector<std::uint32_t> output_;
};

}  // namespace skv
