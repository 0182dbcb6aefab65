// How a key down reads as a PC keyboard's key, whichever window system reported it: the
// control characters, the Ctrl and Alt combinations and the keys without a character
// (byte 0 and the XT scan code). Printable characters are not decided here: they come from
// the system's text (SDL's text input, Windows' WM_CHAR), after the key down.
#pragma once

#include <optional>

#include "host/host.h"

namespace skv {

// The keys the PC gives codes of their own; every other key is told by its character.
enum class PcKey {
    none,
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
    home, up, pageUp, left, right, end, down, pageDown, insert, del,
    enter, escape, backspace, tab, pause, scrollLock,
};

struct PcModifiers {
    bool shift = false, ctrl = false;
    // Right Alt is Alt on some layouts and AltGr on others; left Alt is always Alt.
    bool leftAlt = false, altGr = false;
};

struct PcKeyDown {
    PcKey key = PcKey::none;
    // For PcKey::none: the key's own character in the layout, unshifted and in lower case
    // ('a' ... 'z', '0' ... '9', '-', '=', '[', '\\', ']', ' ' ...); 0 when it has none.
    char character = 0;
    PcModifiers modifiers;
};

struct KeyDownMeaning {
    // The key the press gives at once.
    std::optional<HostKey> key;
    // The system may or may not send the press's text right after it; it is not a key.
    bool swallowText = false;
    // Right Alt that may be AltGr: `key` holds the Alt key; if text follows that is not the
    // key's own character, the text is the key.
    bool textMayWin = false;
    char ownCharacter = 0;
};

KeyDownMeaning pcKeyDownMeaning(const PcKeyDown& down);

// Alt+Enter switches between the window and full screen; it is no key for the program.
bool isFullscreenToggle(const PcKeyDown& down);

}  // namespace skv
