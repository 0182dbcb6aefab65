#include "host/sdl_library.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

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

[[noreturn]] void noDisplay() {
    std::string reason = SDL_GetError();
    SDL_Quit();
    std::string message = "no display found (DISPLAY unset or unreachable";
    if (!reason.empty()) message += ": " + reason;
    message += "); without a display run: skalventor --headless --script FILE";
    throw std::runtime_error(message);
}

}  // namespace

SdlLibrary::SdlLibrary() {
    chooseVideoDrivers();
    SDL_SetHint(SDL_HINT_APP_NAME, "Skalventor");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) noDisplay();
}

SdlLibrary::~SdlLibrary() { SDL_Quit(); }

}  // namespace skv
