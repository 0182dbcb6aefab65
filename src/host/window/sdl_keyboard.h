// The type-ahead buffer fed from SDL's keyboard events. A printable key arrives twice (key
// down, then its text input), a Ctrl or Alt combination once or twice depending on the
// platform; each press becomes exactly one key. SDL sends a press's text input straight
// after its key down, so only the next event can be that text. A key held down repeats
// as the system's auto-repeat has it; those keys, text included, are marked as repeats.
#pragma once

#include <SDL.h>

#include <chrono>
#include <deque>
#include <optional>

#include "host/host.h"
#include "host/window/sdl_keymap.h"

namespace skv {

struct QueuedKey {
    HostKey key;
    // When the key was taken from the OS; a pass reads it later.
    std::chrono::steady_clock::time_point arrival;
};

class SdlKeyboard {
public:
    void keyDown(const SDL_Keysym& keysym, bool repeat);
    void textInput(const char* utf8);
    // Any other event, and the end of each batch of events, settles the last key down.
    void otherEvent();

    bool empty() const { return queue_.empty(); }
    std::optional<QueuedKey> take();
    void clear();

private:
    void push(HostKey key);

    std::deque<QueuedKey> queue_;
    std::optional<KeyDownMeaning> lastKeyDown_;
    // The last key down was an auto-repeat: so is the text that follows it.
    bool textRepeat_ = false;
};

}  // namespace skv
