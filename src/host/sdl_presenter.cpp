#include "host/sdl_presenter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace skv {

namespace {

constexpr int defaultWidth = 1280;

[[noreturn]] void fail(const char* what) {
    throw std::runtime_error(std::string("cannot open the window: ") + what + ": " + SDL_GetError());
}

// Twice the screen's size, or the largest 4:3 window that fits a smaller desktop with
// room for the title bar.
void initialWindowSize(int& width, int& height) {
    constexpr int titleBarAllowance = 48;
    width = defaultWidth;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        width = std::min({width, usable.w, (usable.h - titleBarAllowance) * 4 / 3});
    width = std::max(width, screenWidth / 2);
    height = width * 3 / 4;
}

// A 640-pixel picture that changes a few times a second scales on the CPU for less than
// a GL driver costs: a software GL alone maps some 55 MiB and starts a thread per core.
// SDL_RENDER_DRIVER still chooses; where the platform has no plain window surface
// (Wayland) any renderer will do. No vsync: a present must never hold up a pass.
SDL_Renderer* createRenderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const char* chosen = std::getenv("SDL_RENDER_DRIVER");
    const Uint32 flags = chosen && *chosen ? 0 : SDL_RENDERER_SOFTWARE;
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags)) return renderer;
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    return SDL_CreateRenderer(window, -1, 0);
}

// The window's own 32-bit format without alpha, so that scaling is a plain stretch with
// no conversion or blending per pixel.
Uint32 textureFormat(SDL_Window* window) {
    const Uint32 format = SDL_GetWindowPixelFormat(window);
    const bool plain = SDL_BYTESPERPIXEL(format) == 4 && !SDL_ISPIXELFORMAT_INDEXED(format) &&
                       !SDL_ISPIXELFORMAT_ALPHA(format) && !SDL_ISPIXELFORMAT_FOURCC(format);
    return plain ? format : SDL_PIXELFORMAT_RGB888;
}

}  // namespace

SDL_Rect letterbox(int width, int height) {
    int w = std::min(width, height * 4 / 3);
    int h = std::min(height, w * 3 / 4);
    w = std::max(w, 1);
    h = std::max(h, 1);
    return SDL_Rect{(width - w) / 2, (height - h) / 2, w, h};
}

SdlPresenter::SdlPresenter(bool fullscreen) : shownPixels_(screenWidth * screenMaxHeight) {
    int width, height;
    initialWindowSize(width, height);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Skalventor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) fail("window");
    SDL_SetWindowMinimumSize(window_, screenWidth / 2, screenMaxHeight / 2);
    if (fullscreen) SDL_ShowCursor(SDL_DISABLE);

    renderer_ = createRenderer(window_);
    if (!renderer_) {
        SDL_DestroyWindow(window_);
        fail("renderer");
    }
    const Uint32 format = textureFormat(window_);
    texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, screenWidth, screenMaxHeight);
    texelFormat_ = SDL_AllocFormat(format);
    if (!texture_ || !texelFormat_) {
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        fail("texture");
    }
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    updateRefreshRate();
}

SdlPresenter::~SdlPresenter() {
    SDL_FreeFormat(texelFormat_);
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

void SdlPresenter::updateRefreshRate() {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    const bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0;
    framePeriodSeconds_ = 1.0 / (known ? mode.refresh_rate : 60);
}

void SdlPresenter::toggleFullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
    redraw_ = true;
}

bool SdlPresenter::upload(const Screen& screen) {
    const int height = screen.height();
    const std::size_t bytes = static_cast<std::size_t>(height) * screenWidth;
    // The status line is rewritten on every pass; a frame that shows the same is no frame.
    if (height == shownHeight_ && screen.palette() == shownPalette_ &&
        std::memcmp(shownPixels_.data(), screen.row(0), bytes) == 0)
        return false;
    std::memcpy(shownPixels_.data(), screen.row(0), bytes);
    shownPalette_ = screen.palette();
    shownHeight_ = height;

    std::array<Uint32, 16> texel;
    for (std::size_t i = 0; i < texel.size(); ++i) {
        const Rgb c = shownPalette_[i];
        texel[i] = SDL_MapRGB(texelFormat_, c.r, c.g, c.b);
    }
    const SDL_Rect area{0, 0, screenWidth, height};
    void* texels;
    int pitch;
    if (SDL_LockTexture(texture_, &area, &texels, &pitch) != 0) return true;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* from = shownPixels_.data() + static_cast<std::size_t>(y) * screenWidth;
        Uint32* to = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(texels) + static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = 0; x < screenWidth; ++x) to[x] = texel[from[x] & 15];
    }
    SDL_UnlockTexture(texture_);
    return true;
}

bool SdlPresenter::present(Screen& screen) {
    const bool changed = screen.takeDirty() && upload(screen);
    if (!changed && !redraw_) return false;
    redraw_ = false;

    int width, height;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const SDL_Rect source{0, 0, screenWidth, std::max(shownHeight_, 1)};
    const SDL_Rect target = letterbox(width, height);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, &source, &target);
    SDL_RenderPresent(renderer_);
    return true;
}

}  // namespace skv
