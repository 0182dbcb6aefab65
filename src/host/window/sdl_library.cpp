#include "host/window/sdl_library.h"

#include <SDL.h>

#include <cstdlib>

#include <stdexcept>

namespace skv {

namespace {

bool envSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// SDL falls back to its offscreen driver when nothing else works, which would run the
// program in an invisible window. Try only real displays unless the user chose a driver.
// Wayland is left out without WAYLAND_DISPLAY: probing it only prints a complaint.
void chooseVideoDrivers() {
    if (envSet("SDL_VIDEODRIVER")) return;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, envSet("WAYLAND_DISPLAY") ? "x11,wayland,KMSDRM" : "x11,KMSDRM");
}

// SDL's own words here only list the drivers it tried.
[[noreturn]] void noDisplay() {
    SDL_Quit();
    throw std::runtime_error(
        "cannot open a window: no display found (DISPLAY is unset or unreachable); "
        "without a display run: skalventor --headless --script FILE");
}

}  // namespace

SdlLibrary::SdlLibrary() {
    chooseVideoDrivers();
    SDL_SetHint(SDL_HINT_APP_NAME, "Skalventor");
    // The program's own handlers end it as on Esc, with the session log closed.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) noDisplay();
}

SdlLibrary::~SdlLibrary() { SDL_Quit(); }

}  // namespace skv
