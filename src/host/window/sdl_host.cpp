// Pacing: a pass runs at the earliest in its 1 ms slot (slots laid end to end, so loops of
// passes keep 1,000 a second on average whatever the wait's rounding), and later when the
// program says the passes before cannot differ from idle ones: until a time of day, the
// note player's next tick or the next key. A key ends any wait at once; it is read by the
// pass after the one that woke.
//
// Presenting: a change is shown as soon as the pass that made it calls pass(), except in
// animation, whose passes run together once a display frame (all the slots that frame
// covers, back to back) and are shown at the end of the batch; a change made for a key is
// shown at once there too.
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
#include "host/window/sdl_keyboard.h"
#include "host/window/sdl_library.h"
#include "host/window/sdl_presenter.h"
#include "host/window/sdl_fd_watcher.h"
#include "host/window/x11_event_wait.h"
#include "host/devices/speaker_model.h"
#include "host/system/stdin_keys.h"
#include "host/system/end_requests.h"
#include "host/system/posix/end_signal_descriptor.h"

namespace skv {

namespace {

using Clock = std::chrono::steady_clock;

// Waits shorter than this are not worth a trip through the event wait.
constexpr auto waitTolerance = std::chrono::microseconds(200);
constexpr auto slotLength = std::chrono::milliseconds(1);
// Behind by more than this (a stalled or suspended machine) the slots start afresh
// rather than running the missed passes back to back.
constexpr auto longestCatchUp = std::chrono::milliseconds(100);
// Long waits wake now and then; a pass that finds nothing to do is merely early.
constexpr int longestWaitMs = 10'000;
// The note player moves on only when the audio thread renders: about every 11 ms.
constexpr auto soundPollPeriod = std::chrono::milliseconds(5);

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

class SdlHost final : public Host {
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
        slotStart_ = Clock::now();
        nextFrame_ = slotStart_;
        if (const int signals = endSignalDescriptor(); signals >= 0) {
            signalWatcher_ = std::make_unique<SdlFdWatcher>(signals, waker());
            signalWatcher_->arm();  // once: the program ends on the first
        }
    }

    Screen& screen() override { return screen_; }
    SpeakerModel& speaker() override { return speaker_; }

    void pass(NextPass next) override {
        keysHeld_ = false;
        const bool batching = next.kind == NextPass::Kind::animation && shownOnce_ && !keyTakenSinceShown_;
        Clock::time_point now = Clock::now();
        Clock::time_point slot = slotStart_ + slotLength;
        if (slot < now - longestCatchUp) slot = now;
        // Inside a frame's batch the OS is asked by the wait that ends it; a key then is
        // read a few microseconds later, by the pass after that wait.
        if (!batching) pumpEvents();
        if (!batching) present();
        if (keyWaiting()) {
            slotStart_ = now;
            return;
        }
        Clock::time_point wake = wakeFor(next, slot, now);
        const bool caughtUp = slot - now >= waitTolerance;
        if (batching && caughtUp) {
            // Caught up with the frame's slots: show them, then sleep to the next frame.
            if (now + waitTolerance >= nextFrame_) present();
            wake = std::max(wake, nextFrame_);
        }
        // A slot may start a little early; a time of day may not be woken for before it.
        const Clock::duration tolerance = next.kind == NextPass::Kind::clock ? Clock::duration::zero() : waitTolerance;
        if (wake - now < tolerance || wake <= now) {
            slotStart_ = slot;  // behind: the next pass runs at once
            return;
        }
        const bool interrupted = idleUntil(wake, tolerance, batching && caughtUp);
        // The pass that reads a key follows one that ran just before it, as if no pass had
        // been slept through: this one.
        keysHeld_ = interrupted;
        // Animation keeps its slots through the frame's sleep and through a key, so that
        // its passes keep their count; after any other wait the slots start afresh.
        slotStart_ = batching || (!interrupted && wake == slot) ? slot : Clock::now();
    }

    // Another thread (a signal watcher) ends the current wait, so that the next pass looks
    // at endRequest(). Safe from any thread while the host lives.
    std::function<void()> waker() const { return eventPusher(wakeEvent_); }

    std::optional<HostKey> takeKey() override {
        if (keysHeld_) return std::nullopt;
        if (stdin_.redirected()) {
            std::optional<std::uint8_t> byte = stdin_.take();
            if (!byte) return std::nullopt;
            return HostKey{std::string(1, static_cast<char>(*byte)), false};
        }
        std::optional<QueuedKey> queued = keyboard_.take();
        if (!queued) return std::nullopt;
        lastArrival_ = queued->arrival;
        keyTakenSinceShown_ = true;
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
        return closeRequested_ ? EndRequest::windowClosed : pendingEndRequest();
    }
    void setTitle(std::string_view title) override { presenter_.setTitle(title); }
    bool capsLock() const override { return (SDL_GetModState() & KMOD_CAPS) != 0; }

    // Local time with the offset from UTC taken once at start: a change to or from summer
    // time during a run would otherwise move the recording's clock by an hour.
    TimeOfDay timeOfDay() override {
        const auto now = std::chrono::system_clock::now() + utcOffset_;
        const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
        std::tm local{};
        gmtime_r(&seconds, &local);
        const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count();
        return TimeOfDay{local.tm_hour, local.tm_min, std::min(local.tm_sec, 59),
                         static_cast<int>(std::clamp<long long>(ms / 10, 0, 99)),
                         static_cast<int>(std::clamp<long long>(ms, 0, 999))};
    }

    void consoleText(std::string_view text) override {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fflush(stderr);
    }

    std::optional<Clock::time_point> lastArrival() const { return lastArrival_; }

private:
    static std::chrono::seconds localUtcOffset() {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return std::chrono::seconds(local.tm_gmtoff);
    }

    Clock::duration frameLength() const {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(presenter_.framePeriodSeconds()));
    }

    // The earliest the next pass may run for what the program said of it.
    Clock::time_point wakeFor(const NextPass& next, Clock::time_point slot, Clock::time_point now) const {
        switch (next.kind) {
            case NextPass::Kind::now:
            case NextPass::Kind::animation:
                return slot;
            case NextPass::Kind::sound:
                return std::max(slot, now + soundPollPeriod);
            case NextPass::Kind::key:
                return now + std::chrono::milliseconds(longestWaitMs);
            case NextPass::Kind::clock: {
                // The steady clock read after the time of day, so the wake is never early.
                const Clock::duration until = untilClock(next.clockHundredths);
                return std::max(slot, Clock::now() + until);
            }
        }
        return slot;
    }

    // From now to the moment the time of day reads `hundredths`.
    Clock::duration untilClock(long long hundredths) const {
        using namespace std::chrono;
        const auto now = system_clock::now() + utcOffset_;
        const auto sinceMidnight = duration_cast<microseconds>(now.time_since_epoch()) % days(1);
        const long long nowHundredths = sinceMidnight.count() / 10'000;
        const long long ahead = hundredthsAhead(hundredths, nowHundredths);
        const auto until = microseconds((nowHundredths + ahead) * 10'000) - sinceMidnight;
        return std::clamp<Clock::duration>(until, Clock::duration::zero(), milliseconds(longestWaitMs));
    }

    // A key to take, or a reason to stop waiting for one.
    bool keyWaiting() {
        if (endRequest() != EndRequest::none) return true;
        if (!stdin_.redirected()) return !keyboard_.empty();
        if (stdin_.poll() || stdin_.ended()) return true;
        if (stdinWatcher_) stdinWatcher_->arm();
        return false;
    }

    // Returns true when a key (or a reason to stop) ended the wait before `wake`. Between
    // an animation's frames the wait only watches the display (and piped input): another
    // thread's wake-up then waits for the next frame.
    bool idleUntil(Clock::time_point wake, Clock::duration tolerance, bool betweenFrames) {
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

    void present() {
        if (!presenter_.wantsFrame(screen_)) return;
        if (presenter_.present(screen_)) {
            nextFrame_ = Clock::now() + frameLength();
            shownOnce_ = true;
            keyTakenSinceShown_ = false;
        }
    }

    void pumpEvents() {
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
                if (isFullscreenToggle(event.key.keysym)) {
                    keyboard_.otherEvent();
                    if (!event.key.repeat) presenter_.toggleFullscreen();
                } else if (stdin_.redirected()) {
                    keyboard_.otherEvent();
                } else {
                    keyboard_.keyDown(event.key.keysym, event.key.repeat != 0);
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
    SdlKeyboard keyboard_;
    bool closeRequested_ = false;
    Uint32 wakeEvent_ = 0;
    bool woken_ = false;
    bool keysHeld_ = false;
    // The slot of the pass running now, and when animation may show its next frame.
    Clock::time_point slotStart_;
    Clock::time_point nextFrame_;
    bool shownOnce_ = false;
    bool keyTakenSinceShown_ = false;
    std::optional<Clock::time_point> lastArrival_;
    const std::chrono::seconds utcOffset_ = localUtcOffset();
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
