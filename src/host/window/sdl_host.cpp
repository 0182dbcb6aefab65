// The SDL window host: the pacing of passes is PassPacer's; here SDL's events, presenting
// and waiting.
#include "host/window/sdl_host.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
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
#include "host/devices/end_signals.h"
#include "host/devices/local_clock.h"
#include "host/devices/pass_pacer.h"
#include "host/devices/speaker_model.h"
#include "host/devices/stdin_keys.h"
#include "host/devices/type_ahead.h"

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

std::chrono::seconds localUtcOffset() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::seconds(local.tm_gmtoff);
}

class SdlHost final : public Host, private PassPacer::Window {
public:
    explicit SdlHost(const SdlHostOptions& options)
        : presenter_(options.fullscreen), audio_(speaker_, options.mute), stdin_(0) {
        ignoreEvents({SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL, SDL_FINGERDOWN,
                      SDL_FINGERUP, SDL_FINGERMOTION, SDL_DROPFILE, SDL_DROPTEXT, SDL_DROPBEGIN,
                      SDL_DROPCOMPLETE});
        SDL_StartTextInput();
        if (stdin_.source() == StdinKeys::Source::stream) {
            stdinEvent_ = SDL_RegisterEvents(1);
            if (stdinEvent_ != static_cast<Uint32>(-1))
                stdinWatcher_ = std::make_unique<SdlFdWatcher>(stdin_.fd(), eventPusher(stdinEvent_));
        }
        wakeEvent_ = SDL_RegisterEvents(1);
        if (const int signals = endSignalDescriptor(); signals >= 0) {
            signalWatcher_ = std::make_unique<SdlFdWatcher>(signals, waker());
            signalWatcher_->arm();  // once: the program ends on the first
        }
    }

    Screen& screen() override { return screen_; }
    SpeakerModel& speaker() override { return speaker_; }

    void pass(NextPass next) override { pacer_.pass(next); }

    // Another thread (a signal watcher) ends the current wait, so that the next pass looks
    // at endRequest(). Safe from any thread while the host lives.
    std::function<void()> waker() const { return eventPusher(wakeEvent_); }

    std::optional<HostKey> takeKey() override {
        if (pacer_.keysHeld()) return std::nullopt;
        if (stdin_.redirected()) {
            std::optional<std::uint8_t> byte = stdin_.take();
            if (!byte) return std::nullopt;
            return HostKey{std::string(1, static_cast<char>(*byte)), false};
        }
        std::optional<QueuedKey> queued = keyboard_.take();
        if (!queued) return std::nullopt;
        lastArrival_ = queued->arrival;
        pacer_.keyTaken();
        return std::move(queued->key);
    }

    void discardKeys() override {
        // Redirected input is a stream of its own, not a buffer the program may flush.
        pumpEvents();
        keyboard_.clear();
    }

    bool inputEnded() const override { return stdin_.redirected() && stdin_.ended(); }
    bool inputRedirected() const override { return stdin_.redirected(); }
    bool outputRedirected() const override {
        return StdinKeys::classify(STDOUT_FILENO) != StdinKeys::Source::keyboard;
    }
    EndRequest endRequest() const override {
        return closeRequested_ ? EndRequest::windowClosed : pendingEndSignal();
    }
    void setTitle(std::string_view title) override { presenter_.setTitle(title); }
    bool capsLock() const override { return (SDL_GetModState() & KMOD_CAPS) != 0; }

    TimeOfDay timeOfDay() override { return localClock_.timeOfDay(); }

    void consoleText(std::string_view text) override {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fflush(stderr);
    }

    std::optional<Clock::time_point> lastArrival() const { return lastArrival_; }

private:
    Clock::duration frameLength() const override {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(presenter_.framePeriodSeconds()));
    }

    Clock::duration untilClock(long long hundredths) const override {
        return localClock_.untilClock(hundredths, std::chrono::milliseconds(longestWaitMs));
    }

    // A key to take, or a reason to stop waiting for one.
    bool keyWaiting() override {
        if (endRequest() != EndRequest::none) return true;
        if (!stdin_.redirected()) return !keyboard_.empty();
        if (stdin_.poll() || stdin_.ended()) return true;
        if (stdinWatcher_) stdinWatcher_->arm();
        return false;
    }

    // Returns true when a key (or a reason to stop) ended the wait before `wake`. Between
    // an animation's frames the wait only watches the display (and piped input): another
    // thread's wake-up then waits for the next frame.
    bool idleUntil(Clock::time_point wake, Clock::duration tolerance, bool betweenFrames) override {
        // Caps Lock is polled by the program, as keys are: its change is the next pass's work.
        const bool caps = capsLock();
        for (;;) {
            if (keyWaiting() || capsLock() != caps) return true;
            if (woken_) {
                woken_ = false;
                return true;
            }
            const Clock::time_point now = Clock::now();
            if (wake - now < tolerance || wake <= now) return false;
            const auto waitUs = std::chrono::duration_cast<std::chrono::microseconds>(wake - now).count();
            // Rounded up: a pass a little late is as good, one too early is only idle.
            const int timeoutMs = static_cast<int>(std::clamp<long long>((waitUs + 999) / 1000, 1, longestWaitMs));
            SDL_Event event;
            if (betweenFrames && displayWait_ && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
                if (displayWait_->wait(timeoutMs, stdinWatcher_ ? stdin_.fd() : -1)) pumpEvents();
            } else if (SDL_WaitEventTimeout(&event, timeoutMs)) {
                handleEvent(event);
                drainEvents();
            }
            if (presenter_.needsRedraw()) present();
        }
    }

    void present() override {
        if (!presenter_.wantsFrame(screen_)) return;
        if (presenter_.present(screen_)) pacer_.frameShown();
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
                } else if (stdin_.redirected()) {
                    keyboard_.otherEvent();
                } else {
                    keyboard_.keyDown(keyDownMeaning(event.key.keysym), event.key.repeat != 0);
                }
                return;
            case SDL_TEXTINPUT:
                if (!stdin_.redirected()) keyboard_.textInput(event.text.text);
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
    Screen screen_;
    SpeakerModel speaker_;
    SdlPresenter presenter_;
    std::unique_ptr<X11EventWait> displayWait_ = X11EventWait::open(presenter_.window());
    SdlAudio audio_;
    StdinKeys stdin_;
    Uint32 stdinEvent_ = 0;
    std::unique_ptr<SdlFdWatcher> stdinWatcher_;
    std::unique_ptr<SdlFdWatcher> signalWatcher_;
    TypeAhead keyboard_;
    bool closeRequested_ = false;
    Uint32 wakeEvent_ = 0;
    bool woken_ = false;
    std::optional<Clock::time_point> lastArrival_;
    const LocalClock localClock_{localUtcOffset()};
    PassPacer pacer_{*this};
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
