// A short wait on the X connection SDL reads its events from. SDL's own wait asks the
// server for news several times before and after it sleeps (some fifteen system calls);
// an animation that sleeps sixty times a second between frames needs only to know that
// something came in. Another thread's pushed event does not end this wait, so it is only
// for waits no longer than a frame.
#pragma once

#include <SDL.h>

#include <memory>

namespace skv {

class X11EventWait {
public:
    // Nothing where the window is not on X11.
    static std::unique_ptr<X11EventWait> open(SDL_Window* window);
    ~X11EventWait();
    X11EventWait(const X11EventWait&) = delete;
    X11EventWait& operator=(const X11EventWait&) = delete;

    // Sleeps up to `timeoutMs` or until the server (or `otherFd`, when not negative) has
    // something to read; true when it has: then pump SDL's events.
    bool wait(int timeoutMs, int otherFd);

    struct Connection;

private:
    explicit X11EventWait(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> x_;
};

}  // namespace skv
