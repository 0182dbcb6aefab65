/*
 * Keeps a streaming texture of the target's size and refreshes only the rows that need it. draw()
 * replaces the texture when the size differs, has AreaScale turn changed source rows into target
 * rows, and uploads those. The whole texture is then copied to the renderer, even when no row
 * changed.
 */
#include "host/window/sdl_downscale.h"

#include <cstring>

namespace skv {

void SdlDownscale::releaseTexture() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
}

bool SdlDownscale::draw(SDL_Renderer* renderer, const std::uint8_t* pixels, int sourceHeight,
                        const std::array<Rgb, 16>& palette, AreaScale::Rows changed, const SDL_Rect& target) {
    if (!texture_ || scale_.width() != target.w || scale_.height() != target.h) {
        releaseTexture();
        texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, target.w, target.h);
        if (!texture_) return false;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        // The new texture holds no picture yet, so the scaler's state from the old one is dropped
        // with it.
        scale_ = AreaScale{};
    }
    scale_.setSize(screenWidth, sourceHeight, target.w, target.h);
    const AreaScale::Rows rows = scale_.update(pixels, palette, changed);
    if (!rows.empty()) {
        const SDL_Rect area{0, rows.first, target.w, rows.end - rows.first};
        void* texels;
        int pitch;
        if (SDL_LockTexture(texture_, &area, &texels, &pitch) == 0) {
            const std::size_t bytes = static_cast<std::size_t>(target.w) * sizeof(std::uint32_t);
            // The locked memory starts at rows.first, not at row 0, and its pitch may exceed the
            // row's bytes, so rows are copied singly.
            for (int y = rows.first; y < rows.end; ++y)
                std::memcpy(static_cast<std::uint8_t*>(texels) + static_cast<std::ptrdiff_t>(y - rows.first) * pitch,
                            scale_.row(y), bytes);
            SDL_UnlockTexture(texture_);
        }
    }
    return SDL_RenderCopy(renderer, texture_, nullptr, &target) == 0;
}

}  // namespace skv
