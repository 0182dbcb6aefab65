// The SDL window's first size (window_size.h) for the display SDL reports.
#pragma once

#include "host/frame/window_size.h"

namespace skv {

// Call after SDL's video has started.
WindowSize initialWindowSize();

// How many desktop pixels make one of a normal-density (96 dpi) display's; 1 where the
// window system already counts in such units (Wayland, macOS) or says nothing.
double displayScale();

}  // namespace skv
