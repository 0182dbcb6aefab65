// Shows pictures in an SDL window on X11 straight through shared memory, on an X connection
// of its own. SDL's own window framebuffer waits for the server after every frame (a round
// trip, so a second wake-up a frame); here a frame is queued and flushed, and the server's
// note that it has read the memory is picked up, without waiting, before the memory is next
// written. The notes arrive on this connection alone, so they never wake the event loop.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

namespace skv {

class X11ShmWindow {
public:
    // Nothing where the window is not on X11, the server cannot share memory with this
    // process (a remote display) or the window's pixels are not 32-bit 0x00RRGGBB.
    static std::unique_ptr<X11ShmWindow> open(SDL_Window* window);
    ~X11ShmWindow();
    X11ShmWindow(const X11ShmWindow&) = delete;
    X11ShmWindow& operator=(const X11ShmWindow&) = delete;

    // Makes the picture `width` x `height` and waits until the server has read the last
    // frame, so that it may be written. False when the memory cannot be had. After a size
    // change every pixel is undefined: redraw it all.
    bool prepare(int width, int height);
    int width() const;
    int height() const;
    std::uint32_t* row(int y);

    // Shows the picture's pixels in each of `count` areas at the same place in the window.
    void send(const SDL_Rect* areas, int count);

    struct Connection;

private:
    explicit X11ShmWindow(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> x_;
};

}  // namespace skv
