#include "host/window/sdl_window_size.h"

#include <SDL.h>

#include <cstring>

namespace skv {

double displayScale() {
    // Only X11 and the console place windows in device pixels; elsewhere SDL's window
    // units already follow the desktop's scale.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (std::strcmp(driver, "x11") != 0 && std::strcmp(driver, "KMSDRM") != 0)) return 1;
    // The desktop's own setting (Xft.dpi) where there is one, else the monitor's size.
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, nullptr, &dpi, nullptr) != 0) return 1;
    return densityScale(dpi);
}

WindowSize initialWindowSize() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {};
    return initialWindowSize(displayScale(), usable.w, usable.h);
}

}  // namespace skv
