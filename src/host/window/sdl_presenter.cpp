#include "host/window/sdl_presenter.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "host/window/sdl_window_size.h"

namespace skv {

namespace {

// Read SDL's reason before anything else can replace it.
std::runtime_error failure(const char* what) {
    return std::runtime_error(std::string("cannot open the window: ") + what + ": " + SDL_GetError());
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
    return plain ? format : Uint32{SDL_PIXELFORMAT_RGB888};
}

SDL_Rect sdlLetterbox(int width, int height) {
    const PixelRect box = letterbox(width, height);
    return SDL_Rect{box.x, box.y, box.w, box.h};
}

}  // namespace

SdlPresenter::SdlPresenter(bool fullscreen) {
    const auto [width, height] = initialWindowSize();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Skalventor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) throw failure("window");
    SDL_SetWindowMinimumSize(window_, screenWidth / 2, screenMaxHeight / 2);
    if (fullscreen) SDL_ShowCursor(SDL_DISABLE);

    // A renderer asked for by name gets its way.
    const char* chosen = std::getenv("SDL_RENDER_DRIVER");
    if (!chosen || !*chosen) shm_ = X11ShmWindow::open(window_);
    if (!shm_ && !startRenderer()) {
        const std::runtime_error error = failure(renderer_ ? "texture" : "renderer");
        if (renderer_) SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        throw error;
    }
    updateRefreshRate();
}

bool SdlPresenter::startRenderer() {
    renderer_ = createRenderer(window_);
    if (!renderer_) return false;
    const Uint32 format = textureFormat(window_);
    texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, screenWidth, screenMaxHeight);
    texelFormat_ = SDL_AllocFormat(format);
    if (!texture_ || !texelFormat_) {
        if (texelFormat_) SDL_FreeFormat(texelFormat_);
        if (texture_) SDL_DestroyTexture(texture_);
        texelFormat_ = nullptr;
        texture_ = nullptr;
        return false;
    }
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    // A software renderer draws into the window's own surface, which keeps the last frame.
    SDL_RendererInfo info;
    keepsFrame_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    return true;
}

SdlPresenter::~SdlPresenter() {
    shm_.reset();               // its connection draws on the window
    downscale_.releaseTexture();  // before the renderer that owns it
    if (texelFormat_) SDL_FreeFormat(texelFormat_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

void SdlPresenter::updateRefreshRate() {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    const bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0;
    framePeriodSeconds_ = 1.0 / (known ? mode.refresh_rate : 60);
}

// SDL hands the title to X through the C library's character conversion. In the "C"
// locale an ASCII title goes out as a plain STRING WM_NAME, which every tool reads
// (xdotool, xprop, wmctrl); a non-ASCII one would be dropped there, so only for such a
// title is the character type switched to UTF-8, and back at once.
void SdlPresenter::setTitle(std::string_view title) {
    const std::string text(title);
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        SDL_SetWindowTitle(window_, text.c_str());
        return;
    }
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "");
    SDL_SetWindowTitle(window_, text.c_str());
    std::setlocale(LC_CTYPE, previous.c_str());
}

void SdlPresenter::toggleFullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
    redraw_ = true;
}

void SdlPresenter::upload(Rows rows) {
    std::array<Uint32, 16> texel;
    for (std::size_t i = 0; i < texel.size(); ++i) {
        const Rgb c = shown_.palette()[i];
        texel[i] = SDL_MapRGB(texelFormat_, c.r, c.g, c.b);
    }
    const SDL_Rect area{0, rows.first, screenWidth, rows.end - rows.first};
    void* texels;
    int pitch;
    if (SDL_LockTexture(texture_, &area, &texels, &pitch) != 0) return;
    for (int y = rows.first; y < rows.end; ++y) {
        const std::uint8_t* from = shown_.row(y);
        auto* to = reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(texels) +
                                             static_cast<std::ptrdiff_t>(y - rows.first) * pitch);
        for (int x = 0; x < screenWidth; ++x) to[x] = texel[from[x] & 15];
    }
    SDL_UnlockTexture(texture_);
}

// Row by row, each to whole output rows of its own: the same screen row always lands on
// the same output rows, so redrawing only the changed rows matches a full redraw exactly.
void SdlPresenter::drawRows(Rows rows, const SDL_Rect& target) {
    const int height = std::max(shown_.height(), 1);
    for (int y = rows.first; y < rows.end; ++y) {
        const int top = target.y + y * target.h / height;
        const int bottom = target.y + (y + 1) * target.h / height;
        if (bottom <= top) continue;
        const SDL_Rect source{0, y, screenWidth, 1};
        const SDL_Rect destination{target.x, top, target.w, bottom - top};
        SDL_RenderCopy(renderer_, texture_, &source, &destination);
    }
}

bool SdlPresenter::present(Screen& screen) {
    const ShownFrame::Change change = screen.isDirty() ? shown_.take(screen) : ShownFrame::Change{};
    if (change.empty() && !redraw_) return false;
    if (shm_ && !presentDirect(change)) {
        // Out of shared memory: SDL's own way from here on, and this frame goes out whole
        // through it, since the new texture holds nothing yet.
        shm_.reset();
        if (!startRenderer()) throw failure(renderer_ ? "texture" : "renderer");
        upload({0, shown_.height()});
        redraw_ = true;
    }
    if (!shm_) {
        if (!change.empty()) upload({change.all.firstRow, change.all.endRow});
        presentRendered(change);
    }
    redraw_ = false;
    return true;
}

void SdlPresenter::presentRendered(const ShownFrame::Change& change) {
    const Rows changed{change.all.firstRow, change.all.endRow};
    const int lines = shown_.height();
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) return;
    const SDL_Rect target = sdlLetterbox(width, height);
    if (needsReducing({target.x, target.y, target.w, target.h}, lines)) {
        if (redraw_ || !keepsFrame_) {
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
        }
        downscale_.draw(renderer_, shown_.pixels(), lines, shown_.palette(), {changed.first, changed.end}, target);
        SDL_RenderPresent(renderer_);
    } else if (redraw_ || !keepsFrame_) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        drawRows({0, lines}, target);
        SDL_RenderPresent(renderer_);
    } else {
        drawRows(changed, target);
        // Only the changed rows go to the display: an animation frame is a few rows, and
        // sending the whole window 60 times a second costs the display server a lot more.
        const int top = target.y + changed.first * target.h / std::max(lines, 1);
        const int bottom = target.y + changed.end * target.h / std::max(lines, 1);
        const SDL_Rect rows{target.x, top, target.w, bottom - top};
        if (SDL_RenderFlush(renderer_) != 0 || SDL_UpdateWindowSurfaceRects(window_, &rows, 1) != 0)
            SDL_RenderPresent(renderer_);
    }
}

bool SdlPresenter::presentDirect(const ShownFrame::Change& change) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    width = std::max(width, 1);
    height = std::max(height, 1);
    const bool resized = shm_->width() != width || shm_->height() != height;
    if (std::exchange(sharedMemoryLost_, false) || !shm_->prepare(width, height)) return false;
    const bool whole = redraw_ || resized;
    if (whole) shm_->settle();
    const std::ptrdiff_t pitch = height > 1 ? shm_->row(1) - shm_->row(0) : width;
    const FramePainter::Painted painted = painter_.paint(shown_, change, whole, shm_->row(0), pitch, width, height);
    shm_->send(painted.areas.data(), painted.count);
    return true;
}

}  // namespace skv
