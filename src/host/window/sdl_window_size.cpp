#include "host/window/sdl_window_size.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/devices/screen.h"

namespace skv {

double displayScale() {
    // Only X11 and the console place windows in device pixels; elsewhere SDL's window
    // units already follow the desktop's scale.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (std::strcmp(driver, "x11") != 0 && std::strcmp(driver, "KMSDRM") != 0)) return 1;
    // The desktop's own setting (Xft.dpi) where there is one, else the monitor's size.
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, nullptr, &dpi, nullptr) != 0 || !(dpi > 0)) return 1;
    const double scale = std::min(dpi / 96.0, 4.0);
    // Monitors that are only a little denser than usual are treated as usual.
    return scale < 1.25 ? 1 : scale;
}

WindowSize initialWindowSize() {
    constexpr int titleBarAllowance = 48;
    // Whole multiples of 160 x 120 keep the letterboxed picture free of stray rows.
    int width = static_cast<int>(std::lround(2 * screenWidth * displayScale() / 160)) * 160;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        width = std::min({width, usable.w, (usable.h - titleBarAllowance) * 4 / 3});
    width = std::max(width, screenWidth / 2);
    return {width, width * 3 / 4};
}

}  // namespace skv
