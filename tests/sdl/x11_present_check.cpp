// The window's two ways to the X server side by side on a real display (Xvfb): the
// shared-memory path must be the one chosen, and must show exactly the pixels SDL's own
// renderer shows for the same screen, at whole and broken scales, below the screen's size,
// in the 350-line mode and after a change of a few pixels; and once the shared memory is
// lost, the renderer must take over with that very frame.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "host/devices/screen.h"
#include "host/window/sdl_library.h"
#include "host/window/sdl_presenter.h"

namespace {

int failures = 0;

void check(bool ok, const std::string& name, const std::string& detail = "") {
    std::printf("%-4s %-52s %s\n", ok ? "ok" : "FAIL", name.c_str(), detail.c_str());
    if (!ok) ++failures;
}

// Every colour in stripes and dots that no scale can hide, and a palette register moved.
void paint(skv::Screen& screen, int height) {
    screen.setHeight(height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < skv::screenWidth; ++x)
            screen.setPixel(x, y, static_cast<std::uint8_t>((x / 3 + y / 2 + (x * y) % 7) % 16));
    screen.setPaletteColor(5, skv::egaColor(0x2A));
}

// Brings the window to the top and presents until it has taken the frame, redrawing on
// its window events as the host's loop does.
void show(skv::SdlPresenter& presenter, skv::Screen& screen) {
    SDL_RaiseWindow(presenter.window());
    presenter.redrawWindow();
    const Uint32 id = SDL_GetWindowID(presenter.window());
    for (int i = 0; i < 20; ++i) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_WINDOWEVENT && event.window.windowID == id) presenter.redrawWindow();
        presenter.present(screen);
        SDL_Delay(10);
    }
}

std::vector<unsigned long> grab(Display* display, SDL_Window* window, int& width, int& height) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_GetWindowWMInfo(window, &info);
    // The frame went out on another connection, which the server may read a little later.
    SDL_Delay(50);
    XSync(display, False);
    SDL_GetWindowSize(window, &width, &height);
    XImage* image = XGetImage(display, info.info.x11.window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    std::vector<unsigned long> pixels;
    if (!image) return pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
    XDestroyImage(image);
    return pixels;
}

// Each window shown whole, then `change` made to its screen and presented as the host
// presents a pass's change (only what differs), then read back.
void compare(Display* display, skv::SdlPresenter& direct, skv::SdlPresenter& rendered, skv::Screen& a,
             skv::Screen& b, const std::string& name, const std::function<void(skv::Screen&)>& change = {}) {
    auto showChanged = [&](skv::SdlPresenter& presenter, skv::Screen& screen, int& w, int& h) {
        show(presenter, screen);
        if (change) {
            change(screen);
            presenter.present(screen);
        }
        return grab(display, presenter.window(), w, h);
    };
    int w1, h1, w2, h2;
    const auto one = showChanged(direct, a, w1, h1);
    const auto two = showChanged(rendered, b, w2, h2);
    std::size_t differ = 0;
    std::string first;
    for (std::size_t i = 0; i < one.size() && i < two.size(); ++i) {
        if (one[i] != two[i] && first.empty()) {
            char buf[80];
            const auto width = static_cast<std::size_t>(w1);
            std::snprintf(buf, sizeof buf, "; first at %zu,%zu: %06lx, SDL %06lx", i % width, i / width, one[i], two[i]);
            first = buf;
        }
        differ += one[i] != two[i];
    }
    std::size_t black = 0;
    for (unsigned long p : one) black += p == 0;
    const bool ok = !one.empty() && one.size() == two.size() && differ == 0 && black < one.size();
    check(ok, name,
          std::to_string(w1) + "x" + std::to_string(h1) + ", " + std::to_string(differ) + " pixels differ" + first);
}

}  // namespace

int main() {
    const skv::SdlLibrary sdl;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::printf("FAIL no X display\n");
        return 1;
    }
    skv::SdlPresenter direct(false);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    skv::SdlPresenter rendered(false);
    check(direct.presentsThroughXShm(), "on X11 the window is drawn through shared memory");
    check(!rendered.presentsThroughXShm(), "a renderer asked for by name is used");

    skv::Screen a, b;
    paint(a, 480);
    paint(b, 480);
    const struct {
        int width, height;
        const char* name;
    } sizes[] = {{640, 480, "the screen's own size"}, {960, 720, "one and a half times"},
                 {1000, 600, "wide: letterboxed, broken scale"}, {700, 760, "tall: letterboxed"},
                 {500, 400, "smaller: area-averaged"}};
    // Both at the top left, each fully shown when it is looked at: a window is read back
    // from the screen.
    SDL_SetWindowPosition(direct.window(), 0, 0);
    SDL_SetWindowPosition(rendered.window(), 0, 0);
    for (const auto& size : sizes) {
        SDL_SetWindowSize(direct.window(), size.width, size.height);
        SDL_SetWindowSize(rendered.window(), size.width, size.height);
        compare(display, direct, rendered, a, b, size.name);
    }

    SDL_SetWindowSize(direct.window(), 960, 720);
    SDL_SetWindowSize(rendered.window(), 960, 720);
    compare(display, direct, rendered, a, b, "back to 960x720");
    // A few pixels, as an animation frame changes them: only they are drawn and sent.
    compare(display, direct, rendered, a, b, "a change of a few pixels", [](skv::Screen& s) {
        s.setPixel(321, 200, 15);
        s.setPixel(322, 201, 0);
        s.setPixel(10, 470, 4);
    });
    compare(display, direct, rendered, a, b, "a palette change", [](skv::Screen& s) {
        s.setPaletteColor(3, skv::egaColor(0x3C));
    });

    paint(a, 350);
    paint(b, 350);
    compare(display, direct, rendered, a, b, "the 350-line mode");

    // The shared memory lost in the middle of a run (a new size it cannot be had for): the
    // frame of that moment is shown through SDL's renderer at once, change and all.
    compare(display, direct, rendered, a, b, "the shared memory lost at a change", [&](skv::Screen& s) {
        direct.loseSharedMemory();
        s.setPixel(100, 100, 4);
        s.setPixel(500, 300, 14);
    });
    check(!direct.presentsThroughXShm(), "after the loss SDL's renderer presents");
    compare(display, direct, rendered, a, b, "then a whole redraw");

    XCloseDisplay(display);
    std::printf("%s\n", failures ? "FAILED" : "all passed");
    return failures ? 1 : 0;
}
