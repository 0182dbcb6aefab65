// The type-ahead buffer fed from a window system's keyboard: a key down, then maybe its
// text (SDL's text input, Windows' WM_CHAR). A printable key arrives twice, a Ctrl or Alt
// combination once or twice depending on the system; each press becomes exactly one key.
// The system sends a press's text straight after its key down, so only the next keyboard
// event can be that text. A key held down repeats as the system's auto-repeat has it;
// those keys, text included, are marked as repeats.
#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string_view>

#include "host/devices/pc_keymap.h"
#include "host/host.h"

namespace skv {

struct QueuedKey {
    HostKey key;
    // When the key was taken from the OS; a pass reads it later.
    std::chrono::steady_clock::time_point arrival;
};

class TypeAhead {
public:
    void keyDown(KeyDownMeaning meaning, bool repeat);
    void textInput(std::string_view utf8);
    // Any other keyboard event, and the end of each batch of events, settles the last key down.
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
