#include "host/window_host.h"

#include "host/window/sdl_host.h"

namespace skv {

std::unique_ptr<Host> makeWindowHost(const WindowHostOptions& options) {
    return makeSdlHost({.mute = options.mute, .fullscreen = options.fullscreen});
}

}  // namespace skv
