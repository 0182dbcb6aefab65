#include "host/window/sdl_library.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace skv {

namespace {

bool envSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// SDL falls back to its offscreen driver when nothing else works, which would run the
// program in an invisible window. Try only real displays unless the user chose a driver.
// Wayland is left out without WAYLAND_DISPLAY: probing it only prints a complaint.
std::vector<std::string> videoDrivers() {
    if (envSet("SDL_VIDEODRIVER")) return {""};
    if (envSet("WAYLAND_DISPLAY")) return {"x11", "wayland", "KMSDRM"};
    return {"x11", "KMSDRM"};
}

// A display that is there may still turn a connection away for a moment (a server busy
// with many clients starting at once): worth another try or two before giving up.
constexpr int attempts = 3;
constexpr Uint32 retryDelayMs[attempts - 1] = {100, 400};

// Each driver tried in turn, so that what SDL says of each is kept; empty when one opened.
std::string openVideo() {
    std::string reasons;
    for (const std::string& driver : videoDrivers()) {
        // Over an empty SDL_VIDEODRIVER too, which would let SDL fall back to its invisible drivers.
        if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return {};
        reasons += (reasons.empty() ? "" : "; ") + (driver.empty() ? std::string() : driver + ": ") + SDL_GetError();
    }
    return reasons;
}

[[noreturn]] void noDisplay(const std::string& reasons) {
    SDL_Quit();
    const std::string display = envSet("DISPLAY") ? std::string("DISPLAY ") + std::getenv("DISPLAY") + " cannot be reached"
                                                  : "DISPLAY is unset";
    throw std::runtime_error("cannot open a window: no display found (" + display + "; SDL: " + reasons +
                             "); without a display run: skalventor --headless --script FILE");
}

}  // namespace

SdlLibrary::SdlLibrary() {
    SDL_SetHint(SDL_HINT_APP_NAME, "Skalventor");
    // The program's own handlers end it as on Esc, with the session log closed.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_EVENTS) != 0) noDisplay(SDL_GetError());
    const bool displayNamed = envSet("DISPLAY") || envSet("WAYLAND_DISPLAY");
    std::string reasons;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        reasons = openVideo();
        if (reasons.empty()) return;
        if (!displayNamed || attempt + 1 == attempts) break;
        SDL_Delay(retryDelayMs[attempt]);
    }
    noDisplay(reasons);
}

SdlLibrary::~SdlLibrary() { SDL_Quit(); }

}  // namespace skv
