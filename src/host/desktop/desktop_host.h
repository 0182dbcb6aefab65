// What the window hosts (SDL, Win32) share: the screen and speaker, keys from the keyboard's
// type-ahead buffer or from redirected standard input, the session clock, the end requests,
// and the pacing of passes with its idle loop. A window host adds its window system's
// events, presenting and one wait for them.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "host/devices/pass_pacer.h"
#include "host/devices/speaker_model.h"
#include "host/devices/type_ahead.h"
#include "host/host.h"
#include "host/system/stdin_keys.h"
#include "host/window_host.h"

namespace skv {

class DesktopHost : public Host, protected PassPacer::Window {
public:
    using Clock = PassPacer::Clock;

    Screen& screen() override { return screen_; }
    SpeakerModel& speaker() override { return speaker_; }
    void pass(NextPass next) override;
    std::optional<HostKey> takeKey() override;
    void discardKeys() override;
    bool inputEnded() const override { return stdin_.redirected() && stdin_.ended(); }
    bool inputRedirected() const override { return stdin_.redirected(); }
    EndRequest endRequest() const override;
    long long sessionMs() const override { return passMs_; }
    const SessionStart& sessionStart() const override { return start_; }
    // To standard error, the copy a terminal user sees.
    void consoleText(std::string_view text) override;
    // In a message box, but not to a run driven by redirected input or asked to end from
    // outside (a signal, logoff): nobody waits there to close it.
    void tellBeforeClosing(std::string_view text) override;

    // When the key last taken came from the OS; nothing before the first keyboard key.
    std::optional<Clock::time_point> lastArrival() const { return lastArrival_; }

protected:
    // The session clock starts now, or as `options.clock` sets it.
    explicit DesktopHost(const WindowHostOptions& options);

    // One wait for the window system's events, `duration` at most, taking in what came;
    // sets woken_ when another thread asked for the wait to end.
    virtual void waitForEvents(Clock::duration duration, bool betweenFrames) = 0;
    virtual double framePeriodSeconds() const = 0;
    // The window lost its picture and must be drawn again, even in a wait.
    virtual bool needsRedraw() const = 0;
    // Redirected input has nothing waiting: the host may watch it for more.
    virtual void inputDrained() {}
    // A warning over the window, returning once the user has closed it: on the screen
    // itself unless the window system has a box of its own.
    virtual void showMessageBox(const std::string& text) { showOnScreen(text); }
    // The text over the whole screen until a key, the close button or an end request.
    void showOnScreen(const std::string& text);

    // A frame went out.
    void frameShown() { pacer_.frameShown(); }

    Clock::duration frameLength() const override;
    Clock::duration untilClock(long long sessionMs) const override;
    bool keyWaiting() override;
    bool idleUntil(Clock::time_point wake, Clock::duration tolerance, bool betweenFrames) override;

    Screen screen_;
    SpeakerModel speaker_;
    TypeAhead keyboard_;
    StdinKeys stdin_{0};
    bool closeRequested_ = false;
    bool woken_ = false;

private:
    // The session clock as it stands now, between passes too.
    long long steadyMs() const;

    std::optional<Clock::time_point> lastArrival_;
    // The session clock: its start on the wall clock and the steady clock, its rate (1 but
    // in tests), the reading of the current pass, and whether that pass took a key.
    SessionStart start_;
    Clock::time_point clockStart_;
    double rate_ = 1;
    long long passMs_ = 0;
    bool keyTaken_ = false;
    PassPacer pacer_{*this};
};

}  // namespace skv
