// Pacing: pass() pumps the OS events, presents when the screen changed and a display frame
// is due, then waits in SDL_WaitEventTimeout until the caller's slot ends or a key comes.
// Slots are laid end to end (the next one starts where the last one was due to end), so
// a loop of 1 ms passes runs at 1,000 a second on average whatever the wait's rounding.
// A changed screen that is not yet due shortens the wait to its frame slot.
#include "host/window/sdl_host.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <initializer_list>
#include <memory>
#include <string>

#include "host/window/sdl_audio.h"
#include "host/window/sdl_keyboard.h"
#include "host/window/sdl_library.h"
#include "host/window/sdl_presenter.h"
#include "host/window/sdl_stdin_watcher.h"
#include "host/devices/speaker_model.h"
#include "host/devices/stdin_keys.h"

namespace skv {

namespace {

using Clock = std::chrono::steady_clock;

// Waits shorter than this are not worth a trip through the event wait.
constexpr auto waitTolerance = std::chrono::microseconds(500);
// Very long hints wake the wait now and then; it costs nothing and keeps numbers small.
constexpr int longestWaitMs = 10'000;
constexpr double longestSlotSeconds = 24 * 3600.0;

Clock::duration slotLength(double seconds) {
    if (!(seconds > 0)) return Clock::duration::zero();
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(std::min(seconds, longestSlotSeconds)));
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
                stdinWatcher_ = std::make_unique<SdlStdinWatcher>(stdin_.fd(), stdinEvent_);
        }
        presenter_.present(screen_);
        const Clock::time_point now = Clock::now();
        nextFrame_ = now + frameLength();
        slotStart_ = now;
    }

    Screen& screen() override { return screen_; }
    SpeakerModel& speaker() override { return speaker_; }

    void pass(IdleHint hint) override {
        const Clock::duration slot = slotLength(hint.maxSeconds);
        const Clock::time_point deadline = slotStart_ + slot;
        bool interrupted = false;
        if (deadline - Clock::now() < waitTolerance) {
            pumpEvents();
            presentIfDue(Clock::now());
        } else {
            // The event wait pumps the OS events itself and returns at once if one is there.
            interrupted = idleUntil(deadline);
        }
        const Clock::time_point now = Clock::now();
        // Keep to the schedule unless a key cut the wait short or the caller fell a
        // whole slot behind.
        slotStart_ = (interrupted || now - deadline > slot) ? now : deadline;
    }

    std::optional<HostKey> takeKey() override {
        if (stdin_.redirected()) {
            std::optional<std::uint8_t> byte = stdin_.take();
            if (!byte) return std::nullopt;
            return HostKey{std::string(1, static_cast<char>(*byte)), false};
        }
        std::optional<QueuedKey> queued = keyboard_.take();
        if (!queued) return std::nullopt;
        lastArrival_ = queued->arrival;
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
        return closeRequested_ ? EndRequest::windowClosed : EndRequest::none;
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
                         static_cast<int>(std::clamp<long long>(ms / 10, 0, 99))};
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

    Clock::duration frameLength() const { return slotLength(presenter_.framePeriodSeconds()); }

    // A key to take, or a reason to stop waiting for one.
    bool keyWaiting() {
        if (closeRequested_) return true;
        if (!stdin_.redirected()) return !keyboard_.empty();
        if (stdin_.poll() || stdin_.ended()) return true;
        if (stdinWatcher_) stdinWatcher_->arm();
        return false;
    }

    // Returns true when a key (or a reason to stop) ended the wait before the deadline.
    bool idleUntil(Clock::time_point deadline) {
        for (;;) {
            const Clock::time_point now = Clock::now();
            presentIfDue(now);
            if (keyWaiting()) return true;
            if (deadline - now < waitTolerance) return false;
            Clock::time_point wake = deadline;
            if (presenter_.wantsFrame(screen_)) wake = std::min(wake, nextFrame_);
            const auto waitUs = std::chrono::duration_cast<std::chrono::microseconds>(wake - now).count();
            const int timeoutMs = static_cast<int>(std::clamp<long long>((waitUs + 500) / 1000, 1, longestWaitMs));
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, timeoutMs)) {
                handleEvent(event);
                drainEvents();
            }
        }
    }

    void presentIfDue(Clock::time_point now) {
        if (!presenter_.wantsFrame(screen_) || now + waitTolerance < nextFrame_) return;
        if (presenter_.present(screen_)) nextFrame_ = now + frameLength();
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
    SdlAudio audio_;
    StdinKeys stdin_;
    Uint32 stdinEvent_ = 0;
    std::unique_ptr<SdlStdinWatcher> stdinWatcher_;
    SdlKeyboard keyboard_;
    bool closeRequested_ = false;
    Clock::time_point nextFrame_;
    Clock::time_point slotStart_;
    std::optional<Clock::time_point> lastArrival_;
    const std::chrono::seconds utcOffset_ = localUtcOffset();
};

}  // namespace

std::unique_ptr<Host> makeSdlHost(const SdlHostOptions& options) { return std::make_unique<SdlHost>(options); }

std::optional<std::chrono::steady_clock::time_point> lastKeyArrival(const Host& host) {
    const auto* sdlHost = dynamic_cast<const SdlHost*>(&host);
    return sdlHost ? sdlHost->lastArrival() : std::nullopt;
}

}  // namespace skv
