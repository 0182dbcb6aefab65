// How one SDL key-down event reads as a PC keyboard's key: the control characters, the
// Ctrl and Alt combinations and the keys without a character (byte 0 and the XT scan
// code). Printable characters are not decided here: they come from text input.
#pragma once

#include <SDL.h>

#include <optional>

#include "host/host.h"

namespace skv {

struct KeyDownMeaning {
    // The key the press gives at once.
    std::optional<HostKey> key;
    // SDL may or may not send the press's text input right after it; it is not a key.
    bool swallowText = false;
    // Right Alt is Alt on some layouts and AltGr on others. `key` holds the Alt key; if
    // text input follows that is not the key's own character, the text is the key.
    bool textMayWin = false;
    char ownCharacter = 0;
};

KeyDownMeaning keyDownMeaning(const SDL_Keysym& keysym);

// Alt+Enter switches between the window and full screen; it is no key for the program.
bool isFullscreenToggle(const SDL_Keysym& keysym);

}  // namespace skv
