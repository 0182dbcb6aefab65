// The window of this build: SDL on Linux, Win32 on Windows. Each window host's folder
// implements makeWindowHost(); the build links exactly one of them.
#pragma once

#include <memory>
#include <optional>

#include "host/devices/clock_override.h"
#include "host/host.h"

namespace skv {

struct WindowHostOptions {
    bool mute = false;
    bool fullscreen = false;
    // A session clock set by hand (tests of long runs); the system's clock otherwise.
    std::optional<ClockOverride> clock;
};

// Throws std::runtime_error with a one-line message when no window can be opened.
std::unique_ptr<Host> makeWindowHost(const WindowHostOptions& options);

}  // namespace skv
