// The window's first size: twice the screen's 640 x 480 at the desktop's normal density,
// more on a high-density display, never more than the desktop has room for.
#pragma once

namespace skv {

struct WindowSize {
    int width = 0, height = 0;
};

// How many desktop pixels make one of a normal-density (96 dpi) display's, for a display
// of `dpi`: monitors only a little denser than usual count as usual; 1 for an unknown dpi.
double densityScale(double dpi);

// The picture's size in a desktop of `scale` (densityScale) whose usable area is
// `usableWidth` x `usableHeight` pixels (either 0 when unknown), leaving room for a title bar.
WindowSize initialWindowSize(double scale, int usableWidth, int usableHeight);

}  // namespace skv
