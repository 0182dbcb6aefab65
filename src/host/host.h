// What stands in for the PC: the screen, the keyboard's type-ahead buffer, the time of
// day, the speaker and the pacing of passes. Two implementations: the SDL window and the
// headless script host. Nothing here knows the program above it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/devices/screen.h"

namespace skv {

class SpeakerModel;

struct TimeOfDay {
    int hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};

// One key press as the keyboard delivers it: a code page 865 byte, or byte 0 and a
// scan code for keys without a character. Ctrl-Break carries no bytes.
struct HostKey {
    std::string bytes;
    bool ctrlBreak = false;
    // Delivered by the keyboard's auto-repeat while the key is held down.
    bool repeat = false;
};

// Asked from outside to end: the window's close button or a signal. The program ends as
// on Esc, naming the cause.
enum class EndRequest { none, windowClosed, interrupt, terminate, hangup };

// How long the caller of `pass` is willing to idle: one pass slot by default, or
// until the next key when it only waits for one.
struct IdleHint {
    double maxSeconds = 0.001;
};

class Host {
public:
    virtual ~Host() = default;

    virtual Screen& screen() = 0;

    // The heartbeat of every polling loop: pumps OS events into the key queue, presents
    // the screen when it changed and a frame is due, then idles until the next pass slot
    // (or the hint's end), waking at once when a key arrives.
    virtual void pass(IdleHint hint = {}) = 0;

    // Oldest waiting key, if any. Never waits.
    virtual std::optional<HostKey> takeKey() = 0;
    virtual void discardKeys() = 0;
    // True once redirected input (a file, a pipe, the script) has no more keys to give.
    virtual bool inputEnded() const = 0;
    // Keys come from redirected input rather than a keyboard.
    virtual bool inputRedirected() const = 0;
    // Standard output goes to a file, a pipe or a socket rather than a terminal.
    virtual bool outputRedirected() const = 0;

    // The window's close button was pressed or a signal came: the program ends as on Esc.
    virtual EndRequest endRequest() const = 0;

    // The window's title (UTF-8); a host without a window keeps it for whoever asks.
    virtual void setTitle(std::string_view title) = 0;
    // Caps Lock is on: typed letters arrive in upper case.
    virtual bool capsLock() const = 0;

    virtual TimeOfDay timeOfDay() = 0;

    virtual SpeakerModel& speaker() = 0;

    // UTF-8 text written through the system console (the listing, the run-time error
    // report), without the bell. The screen part is drawn by the console; this is the copy
    // a terminal user sees.
    virtual void consoleText(std::string_view text) = 0;
};

}  // namespace skv
