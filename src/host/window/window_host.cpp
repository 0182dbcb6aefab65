/*
 * Passes the options on to makeSdlHost() and returns the host it makes.
 */
#include "host/window_host.h"

#include "host/window/sdl_host.h"

namespace skv {

std::unique_ptr<Host> makeWindowHost(const WindowHostOptions& options) {
    return makeSdlHost(options);
}

}  // namespace skv
