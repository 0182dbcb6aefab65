// What the window shows, as the screen's palette indices, and what a new screen changes of
// it. The status line is rewritten on every pass and an animation frame is a few pixels, so
// a change is found row by row and told as a few bands of rows, each with the columns that
// changed in it: a demonstration step (a count at the left, the pen further right) is two
// small bands, not the rectangle around both.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host/devices/screen.h"
#include "host/frame/nearest_scale.h"

namespace skv {

class ShownFrame {
public:
    static constexpr int maxBands = 4;
    struct Change {
        ScreenArea all;  // around every band
        std::array<ScreenArea, maxBands> bands{};
        int count = 0;
        bool empty() const { return count == 0; }
    };

    ShownFrame() : pixels_(static_cast<std::size_t>(screenWidth) * screenMaxHeight) {}

    // Takes the screen's changes into the frame (and clears the screen's dirty state).
    Change take(Screen& screen);

    const std::uint8_t* pixels() const { return pixels_.data(); }
    const std::uint8_t* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * screenWidth; }
    int height() const { return height_; }
    const std::array<Rgb, 16>& palette() const { return palette_; }

private:
    std::vector<std::uint8_t> pixels_;
    std::array<Rgb, 16> palette_{};
    int height_ = 0;
};

}  // namespace skv
