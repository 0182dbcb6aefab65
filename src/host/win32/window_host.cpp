/*
 * Makes the window host by passing its mute and fullscreen options to makeWin32Host().
 */
#include "host/window_host.h"

#include "host/win32/win32_host.h"

namespace skv {

std::unique_ptr<Host> makeWindowHost(const WindowHostOptions& options) {
    return makeWin32Host({.mute = options.mute, .fullscreen = options.fullscreen});
}

}  // namespace skv
