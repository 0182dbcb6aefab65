// The SDL window host: what every window host does is DesktopHost's; here SDL's events,
// presenting and waiting.
#include "host/window/sdl_host.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "host/window/sdl_audio.h"
#include "host/window/sdl_keymap.h"
#include "host/window/sdl_library.h"
#include "host/window/sdl_presenter.h"
#include "host/window/sdl_fd_watcher.h"
#include "host/window/x11_event_wait.h"
#include "host/desktop/desktop_host.h"
#include "host/system/posix/end_signal_descriptor.h"

namespace skv {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int longestWaitMs = PassPacer::longestWaitMs;

// Pushes an event of `type` into SDL's queue; SDL allows that from any thread.
std::function<void()> eventPusher(Uint32 type) {
    return [type] {
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
    };
}

void ignoreEvents(std::initializer_list<Uint32> types) {
    for (Uint32 type : types) SDL_EventState(type, SDL_IGNORE);
}

class SdlHost final : public DesktopHost {
public:
    explicit SdlHost(const SdlHostOptions& options)
        : DesktopHost(options), presenter_(options.fullscreen), audio_(speaker_, options.mute) {
        ignoreEvents({SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL, SDL_FINGERDOWN,
                      SDL_FINGERUP, SDL_FINGERMOTION, SDL_DROPFILE, SDL_DROPTEXT, SDL_DROPBEGIN,
                      SDL_DROPCOMPLETE});
        SDL_StartTextInput();
        if (stdin_.source() == StdinKeys::Source::stream) {
            stdinEvent_ = SDL_RegisterEvents(1);
            if (stdinEvent_ != static_cast<Uint32>(-1)) {
                stdinFd_ = stdin_.fd();
                stdinWatcher_ = std::make_unique<SdlFdWatcher>(stdinFd_, eventPusher(stdinEvent_));
            }
        }
        wakeEvent_ = SDL_RegisterEvents(1);
        if (const int signals = endSignalDescriptor(); signals >= 0) {
            signalWatcher_ = std::make_unique<SdlFdWatcher>(signals, waker());
            signalWatcher_->arm();  // once: the program ends on the first
        }
    }

    // Another thread (a signal watcher) ends the current wait, so that the next pass looks
    // at endRequest(). Safe from any thread while the host lives.
    std::function<void()> waker() const { return eventPusher(wakeEvent_); }

    void setTitle(std::string_view title) override { presenter_.setTitle(title); }
    bool capsLock() const override { return (SDL_GetModState() & KMOD_CAPS) != 0; }

private:
    double framePeriodSeconds() const override { return presenter_.framePeriodSeconds(); }
    bool needsRedraw() const override { return presenter_.needsRedraw(); }
    void inputDrained() override {
        if (stdinWatcher_) stdinWatcher_->arm();
    }

    // Between an animation's frames the wait only watches the display (and piped input):
    // another thread's wake-up then waits for the next frame.
    void waitForEvents(Clock::duration duration, bool betweenFrames) override {
        const auto waitUs = std::chrono::duration_cast<std::chrono::microseconds>(duration).count();
        // Rounded up: a pass a little late is as good, one too early is only idle.
        const int timeoutMs = static_cast<int>(std::clamp<long long>((waitUs + 999) / 1000, 1, longestWaitMs));
        SDL_Event event;
        if (betweenFrames && displayWait_ && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
            if (displayWait_->wait(timeoutMs, stdinFd_)) pumpEvents();
        } else if (SDL_WaitEventTimeout(&event, timeoutMs)) {
            handleEvent(event);
            drainEvents();
        }
    }

    void present() override {
        if (!presenter_.wantsFrame(screen_)) return;
        if (presenter_.present(screen_)) {
            // The first frame goes out before the sound device is looked for, which can take
            // longer than everything else at start; later calls return at once.
            audio_.start();
            frameShown();
        }
    }

    void pumpEvents() override {
        SDL_PumpEvents();
        drainEvents();
    }

    void drainEvents() {
        SDL_Event event;
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handleEvent(event);
        keyboard_.otherEvent();
    }

    void handleEvent(const SDL_Event& event) {
        if (event.type == wakeEvent_) woken_ = true;
        switch (event.type) {
            case SDL_KEYDOWN:
                if (isFullscreenToggle(pcKeyDownOf(event.key.keysym))) {
                    keyboard_.otherEvent();
                    if (!event.key.repeat) presenter_.toggleFullscreen();
                } else if (inputRedirected()) {
                    keyboard_.otherEvent();
                } else {
                    keyboard_.keyDown(keyDownMeaning(event.key.keysym), event.key.repeat != 0);
                }
                return;
            case SDL_TEXTINPUT:
                if (!inputRedirected()) keyboard_.textInput(event.text.text);
                return;
            case SDL_TEXTEDITING:
                return;
            case SDL_QUIT:
                closeRequested_ = true;
                break;
            case SDL_WINDOWEVENT:
                handleWindowEvent(event.window);
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                presenter_.redrawWindow();
                break;
            case SDL_AUDIODEVICEREMOVED:
                if (!event.adevice.iscapture) audio_.deviceRemoved(event.adevice.which);
                break;
            default:
                break;
        }
        keyboard_.otherEvent();
    }

    void handleWindowEvent(const SDL_WindowEvent& window) {
        switch (window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                closeRequested_ = true;
                break;
            case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                presenter_.updateRefreshRate();
                presenter_.redrawWindow();
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                presenter_.redrawWindow();
                break;
            default:
                break;
        }
    }

    // Declaration order is teardown order, reversed: threads stop before SDL quits.
    SdlLibrary library_;
    SdlPresenter presenter_;
    std::unique_ptr<X11EventWait> displayWait_ = X11EventWait::open(presenter_.window());
    SdlAudio audio_;
    int stdinFd_ = -1;  // watched: a pipe
    Uint32 stdinEvent_ = 0;
    std::unique_ptr<SdlFdWatcher> stdinWatcher_;
    std::unique_ptr<SdlFdWatcher> signalWatcher_;
    Uint32 wakeEvent_ = 0;
};

}  // namespace

std::unique_ptr<Host> makeSdlHost(const SdlHostOptions& options) { return std::make_unique<SdlHost>(options); }

std::function<void()> sdlHostWaker(const Host& host) {
    const auto* sdlHost = dynamic_cast<const SdlHost*>(&host);
    return sdlHost ? sdlHost->waker() : std::function<void()>{};
}

std::optional<std::chrono::steady_clock::time_point> lastKeyArrival(const Host& host) {
    const auto* sdlHost = dynamic_cast<const SdlHost*>(&host);
    return sdlHost ? sdlHost->lastArrival() : std::nullopt;
}

}  // namespace skv
