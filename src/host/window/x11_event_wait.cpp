/*
 * Sleeps in poll() on the socket of SDL's own X connection. open() borrows the Display from SDL,
 * and wait() takes no event off it, so the caller must pump SDL's events afterwards. Without the
 * X11 headers open() returns null.
 */
#include "host/window/x11_event_wait.h"

#if SKALVENTOR_HAVE_X11

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace skv {

struct X11EventWait::Connection {
    Display* display = nullptr;  // SDL's own
};

std::unique_ptr<X11EventWait> X11EventWait::open(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    auto x = std::make_unique<Connection>();
    x->display = info.info.x11.display;
    return std::unique_ptr<X11EventWait>(new X11EventWait(std::move(x)));
}

X11EventWait::X11EventWait(std::unique_ptr<Connection> connection) : x_(std::move(connection)) {}
X11EventWait::~X11EventWait() = default;

bool X11EventWait::wait(int timeoutMs, int otherFd) {
    // Events Xlib has read already would not wake the poll.
    if (XEventsQueued(x_->display, QueuedAlready) > 0) return true;
    // Requests still in Xlib's buffer would stay there through the sleep, and the events they
    // cause could not end it.
    XFlush(x_->display);
    pollfd fds[2] = {{ConnectionNumber(x_->display), POLLIN, 0}, {otherFd, POLLIN, 0}};
    // Only a timeout (0) gives false. An interrupted or failed poll (-1) counts as news too, which
    // costs the caller no more than a needless pump.
    return poll(fds, otherFd >= 0 ? 2 : 1, timeoutMs) != 0;
}

}  // namespace skv

#else  // built without the X11 development files

namespace skv {

struct X11EventWait::Connection {};
std::unique_ptr<X11EventWait> X11EventWait::open(SDL_Window*) { return nullptr; }
X11EventWait::X11EventWait(std::unique_ptr<Connection> connection) : x_(std::move(connection)) {}
X11EventWait::~X11EventWait() = default;
bool X11EventWait::wait(int, int) { return true; }

}  // namespace skv

#endif
