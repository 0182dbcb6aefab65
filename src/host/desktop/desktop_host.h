// What the window hosts (SDL, Win32) share: the screen and speaker, keys from the keyboard's
// type-ahead buffer or from redirected standard input, the time of day, the end requests,
// and the pacing of passes with its idle loop. A window host adds its window system's
// events, presenting and one wait for them.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "host/devices/local_clock.h"
#include "host/devices/pass_pacer.h"
#include "host/devices/speaker_model.h"
#include "host/devices/type_ahead.h"
#include "host/host.h"
#include "host/system/stdin_keys.h"

namespace skv {

class DesktopHost : public Host, protected PassPacer::Window {
public:
    using Clock = PassPacer::Clock;

    Screen& screen() override { return screen_; }
    SpeakerModel& speaker() override { return speaker_; }
    void pass(NextPass next) override { pacer_.pass(next); }
    std::optional<HostKey> takeKey() override;
    void discardKeys() override;
    bool inputEnded() const override { return stdin_.redirected() && stdin_.ended(); }
    bool inputRedirected() const override { return stdin_.redirected(); }
    bool outputRedirected() const override;
    EndRequest endRequest() const override;
    TimeOfDay timeOfDay() override { return localClock_.timeOfDay(); }
    // To standard error, the copy a terminal user sees.
    void consoleText(std::string_view text) override;

    // When the key last taken came from the OS; nothing before the first keyboard key.
    std::optional<Clock::time_point> lastArrival() const { return lastArrival_; }

protected:
    // `utcOffset`: the local time's, taken once at start.
    explicit DesktopHost(std::chrono::seconds utcOffset);

    // One wait for the window system's events, `duration` at most, taking in what came;
    // sets woken_ when another thread asked for the wait to end.
    virtual void waitForEvents(Clock::duration duration, bool betweenFrames) = 0;
    virtual double framePeriodSeconds() const = 0;
    // The window lost its picture and must be drawn again, even in a wait.
    virtual bool needsRedraw() const = 0;
    // Redirected input has nothing waiting: the host may watch it for more.
    virtual void inputDrained() {}

    // A frame went out.
    void frameShown() { pacer_.frameShown(); }

    Clock::duration frameLength() const override;
    Clock::duration untilClock(long long hundredths) const override;
    bool keyWaiting() override;
    bool idleUntil(Clock::time_point wake, Clock::duration tolerance, bool betweenFrames) override;

    Screen screen_;
    SpeakerModel speaker_;
    TypeAhead keyboard_;
    StdinKeys stdin_{0};
    bool closeRequested_ = false;
    bool woken_ = false;

private:
    std::optional<Clock::time_point> lastArrival_;
    const LocalClock localClock_;
    PassPacer pacer_{*this};
};

}  // namespace skv
