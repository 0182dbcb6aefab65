// Shows pictures in an SDL window on X11 straight through shared memory, on an X connection
// of its own. SDL's own window framebuffer waits for the server after every frame (a round
// trip, so a second wake-up a frame); here a frame is queued and flushed, and nothing waits
// for the server to read it. A server running more than a frame behind may then show a few
// pixels of the next frame early, never a wrong picture once it has caught up: every change
// is sent after it is drawn. Only blanking the whole picture waits for the server first.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "host/frame/nearest_scale.h"

namespace skv {

class X11ShmWindow {
public:
    // Nothing where the window is not on X11, the server cannot share memory with this
    // process (a remote display) or the window's pixels are not 32-bit 0x00RRGGBB.
    static std::unique_ptr<X11ShmWindow> open(SDL_Window* window);
    ~X11ShmWindow();
    X11ShmWindow(const X11ShmWindow&) = delete;
    X11ShmWindow& operator=(const X11ShmWindow&) = delete;

    // Makes the picture `width` x `height`. False when the memory cannot be had. After a
    // size change every pixel is undefined: redraw it all.
    bool prepare(int width, int height);
    // Waits until the server has read every frame sent (a round trip): before the picture
    // is blanked for a whole redraw, which would otherwise flash black.
    void settle();
    int width() const;
    int height() const;
    std::uint32_t* row(int y);

    // Shows the picture's pixels in each of `count` areas at the same place in the window.
    void send(const PixelRect* areas, int count);

    struct Connection;

private:
    explicit X11ShmWindow(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> x_;
};

}  // namespace skv
