// The window's picture when the window is smaller than the screen: the screen reduced by
// area averaging (AreaScale) into a texture of the target's own size, copied 1:1, so that
// text stays legible. Larger windows never come here; they stay nearest-neighbour.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

#include "host/frame/area_scale.h"

namespace skv {

class SdlDownscale {
public:
    SdlDownscale() = default;
    ~SdlDownscale() { releaseTexture(); }
    SdlDownscale(const SdlDownscale&) = delete;
    SdlDownscale& operator=(const SdlDownscale&) = delete;

    // Brings the reduced picture up to date with the source rows `changed` of `pixels`
    // (640 indices a row, `sourceHeight` rows) and copies it to `target`. False when the
    // texture cannot be had.
    bool draw(SDL_Renderer* renderer, const std::uint8_t* pixels, int sourceHeight,
              const std::array<Rgb, 16>& palette, AreaScale::Rows changed, const SDL_Rect& target);

    void releaseTexture();

private:
    AreaScale scale_;
    SDL_Texture* texture_ = nullptr;
};

}  // namespace skv
