// The Windows desktop host: a Win32 window showing the screen through GDI, the keyboard
// (or redirected standard input) as the type-ahead buffer, the system clock, and waveOut
// for the speaker. Passes are paced as on every window host (PassPacer).
#pragma once

#include <memory>

#include "host/host.h"

namespace skv {

struct Win32HostOptions {
    bool mute = false;
    bool fullscreen = false;
};

// Throws std::runtime_error with a one-line message when the window cannot be opened.
std::unique_ptr<Host> makeWin32Host(const Win32HostOptions& options);

}  // namespace skv
