// The window that shows the emulated screen, scaled nearest-neighbour into a 4:3 area
// centred in the window: on X11 drawn on the CPU straight into shared memory the server
// shows (X11ShmWindow), elsewhere through a streaming texture of the 640 pixel wide screen. The 640 x 350
// mode fills the same area, stretched as an EGA monitor showed it. A window smaller than
// the screen gets it area-averaged instead, so that no row of a glyph drops out.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "host/devices/screen.h"
#include "host/frame/frame_painter.h"
#include "host/frame/shown_frame.h"
#include "host/window/sdl_downscale.h"
#include "host/window/x11_shm_window.h"

namespace skv {

class SdlPresenter {
public:
    // Throws std::runtime_error when the window cannot be made.
    explicit SdlPresenter(bool fullscreen);
    ~SdlPresenter();
    SdlPresenter(const SdlPresenter&) = delete;
    SdlPresenter& operator=(const SdlPresenter&) = delete;

    // A frame would show something new: the screen changed or the window needs redrawing.
    bool wantsFrame(const Screen& screen) const { return screen.isDirty() || redraw_; }
    // The window lost its picture (exposed, resized) and must be drawn again.
    bool needsRedraw() const { return redraw_; }
    // Shows the screen if it differs from the frame last shown or the window needs it;
    // false when nothing had to go out. Never waits for the display.
    bool present(Screen& screen);
    void redrawWindow() { redraw_ = true; }

    void toggleFullscreen();
    void setTitle(std::string_view title);
    double framePeriodSeconds() const { return framePeriodSeconds_; }
    void updateRefreshRate();
    // Frames go to the X server through shared memory, not through SDL's renderer.
    bool presentsThroughXShm() const { return shm_ != nullptr; }
    // For checks: the next frame finds the shared memory gone, as when a new size cannot
    // have it, and goes on through SDL's renderer.
    void loseSharedMemory() { sharedMemoryLost_ = shm_ != nullptr; }
    SDL_Window* window() const { return window_; }

private:
    // Screen rows [first, end).
    struct Rows {
        int first = 0, end = 0;
        bool empty() const { return end <= first; }
    };

    bool startRenderer();
    void presentRendered(const ShownFrame::Change& change);
    // False when the shared memory cannot be had (nothing was drawn).
    bool presentDirect(const ShownFrame::Change& change);
    // Copies screen rows into the texture.
    void upload(Rows rows);
    void drawRows(Rows rows, const SDL_Rect& target);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_PixelFormat* texelFormat_ = nullptr;
    SdlDownscale downscale_;  // for windows smaller than the screen
    std::unique_ptr<X11ShmWindow> shm_;
    FramePainter painter_;  // the shared-memory path
    ShownFrame shown_;
    bool redraw_ = true;
    bool sharedMemoryLost_ = false;
    bool keepsFrame_ = false;
    double framePeriodSeconds_ = 1.0 / 60;
};

}  // namespace skv
