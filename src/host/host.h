// What stands in for the PC: the screen, the keyboard's type-ahead buffer, the time of
// day, the speaker and the pacing of passes. Two implementations: the SDL window and the
// headless script host. Nothing here knows the program above it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/devices/end_request.h"
#include "host/devices/screen.h"
#include "host/devices/session_clock.h"

namespace skv {

class SpeakerModel;

struct TimeOfDay {
    int hours = 0, minutes = 0, seconds = 0, hundredths = 0;
    // The same instant to the millisecond (0 to 999), for records finer than the clock.
    int milliseconds = 0;
};

// Milliseconds since midnight of a time of day, and the time of day that many
// milliseconds after a midnight (any whole number of days is dropped).
constexpr long long msSinceMidnight(const TimeOfDay& t) {
    return ((t.hours * 60LL + t.minutes) * 60 + t.seconds) * 1000 + t.milliseconds;
}
constexpr TimeOfDay timeOfDayAt(long long ms) {
    ms = (ms % msPerDay + msPerDay) % msPerDay;
    return {static_cast<int>(ms / 3'600'000), static_cast<int>(ms / 60'000 % 60), static_cast<int>(ms / 1000 % 60),
            static_cast<int>(ms / 10 % 100), static_cast<int>(ms % 1000)};
}

// One key press as the keyboard delivers it: a code page 865 byte, or byte 0 and a
// scan code for keys without a character. Ctrl-Break carries no bytes.
struct HostKey {
    std::string bytes;
    bool ctrlBreak = false;
    // Delivered by the keyboard's auto-repeat while the key is held down.
    bool repeat = false;
};


// What a pass says about the next one: when it can first do something that an idle pass
// would not. A host may skip, or sleep through, only the passes before that point; a key
// always wakes it at once, and the next pass reads the key.
struct NextPass {
    enum class Kind {
        // The next pass has work left (a count to show, a new pen column, a due sweep end).
        now,
        // Every pass changes the picture on its own (the title demonstration, the pause
        // line's flicker): passes keep their 1,000 a second, the picture may follow at the
        // display's pace.
        animation,
        // Nothing differs before the session clock reaches `clockMs`.
        clock,
        // Only the note player's next tick can change anything.
        sound,
        // Only a key, the end of redirected input or a request to end can.
        key,
        // The next pass runs at this same instant: no time passes, the clock reads the same.
        instant,
    };

    Kind kind = Kind::now;
    // Kind::clock: a session millisecond (sessionMsAtHundredths gives the one of a time
    // of day's reading).
    long long clockMs = 0;

    static constexpr NextPass now() { return {}; }
    static constexpr NextPass animation() { return {Kind::animation}; }
    static constexpr NextPass atClock(long long sessionMs) { return {Kind::clock, sessionMs}; }
    static constexpr NextPass sound() { return {Kind::sound}; }
    static constexpr NextPass key() { return {Kind::key}; }
    static constexpr NextPass instant() { return {Kind::instant}; }
};

class Host {
public:
    virtual ~Host() = default;

    virtual Screen& screen() = 0;

    // The heartbeat of every polling loop, called between two passes: pumps OS events into
    // the key queue, presents what changed, and lets time run on to the next pass that
    // `next` allows (at least the next 1 ms slot), waking at once when a key arrives.
    virtual void pass(NextPass next = NextPass::now()) = 0;

    // Oldest waiting key, if any. Never waits.
    virtual std::optional<HostKey> takeKey() = 0;
    virtual void discardKeys() = 0;
    // True once redirected input (a file, a pipe, the script) has no more keys to give.
    virtual bool inputEnded() const = 0;
    // Keys come from redirected input rather than a keyboard.
    virtual bool inputRedirected() const = 0;

    // The window's close button was pressed or a signal came: the program ends as on Esc.
    virtual EndRequest endRequest() const = 0;

    // The window's title (UTF-8); a host without a window keeps it for whoever asks.
    virtual void setTitle(std::string_view title) = 0;
    // Caps Lock is on: typed letters arrive in upper case.
    virtual bool capsLock() const = 0;

    // The session clock: milliseconds since the host started, on a clock that never goes
    // back. It stands still within a pass (pass() moves it on), so every formula of one
    // pass sees one instant.
    virtual long long sessionMs() const = 0;
    // The wall clock at session millisecond 0.
    virtual const SessionStart& sessionStart() const = 0;

    // The time of day of the current pass, from the two above.
    TimeOfDay timeOfDay() const { return timeOfDayAt(sessionStart().msOfDay + sessionMs()); }
    // The same as a reading in hundredths, not wrapped at midnight (dayHundredthsAt).
    long long dayHundredths() const { return dayHundredthsAt(sessionStart(), sessionMs()); }

    virtual SpeakerModel& speaker() = 0;

    // UTF-8 text written through the system console (the listing, the run-time error
    // report), without the bell. The screen part is drawn by the console; this is the copy
    // a terminal user sees.
    virtual void consoleText(std::string_view text) = 0;

    // What the user must read before the program ends (the log was not written whole, and
    // where its rows are): a window host shows it over its window until the user has seen
    // it, since its standard error may be a hidden console. Standard error has it already.
    virtual void tellBeforeClosing(std::string_view) {}
};

}  // namespace skv
