// The window's first size: twice the screen's 640 x 480 at the desktop's normal density,
// more on a high-density display, never more than the desktop has room for.
#pragma once

namespace skv {

struct WindowSize {
    int width = 0, height = 0;
};

// Call after SDL's video has started.
WindowSize initialWindowSize();

// How many desktop pixels make one of a normal-density (96 dpi) display's; 1 where the
// window system already counts in such units (Wayland, macOS) or says nothing.
double displayScale();

}  // namespace skv
