// The type-ahead buffer fed from a window's keyboard messages. TranslateMessage posts a
// press's WM_CHAR (or WM_SYSCHAR) straight after its WM_KEYDOWN is handled, so it is the
// next keyboard message; UTF-16 surrogate pairs are joined before the text is read.
// Plain C++, for tests anywhere.
#pragma once

#include <optional>

#include "host/devices/type_ahead.h"
#include "host/win32/win32_keymap.h"

namespace skv {

class Win32Keyboard {
public:
    explicit Win32Keyboard(TypeAhead& typeAhead) : typeAhead_(typeAhead) {}

    // WM_KEYDOWN or WM_SYSKEYDOWN; `repeat` is the auto-repeat bit (lParam bit 30). False
    // for Alt+Enter, which is no key: the window switches full screen.
    bool keyDown(const Win32KeyDown& down, bool repeat);
    // WM_CHAR or WM_SYSCHAR: one UTF-16 code unit.
    void character(char16_t unit);
    // Any other keyboard message (a key up), and the end of each batch of messages.
    void otherMessage();

private:
    TypeAhead& typeAhead_;
    std::optional<char16_t> highSurrogate_;
};

}  // namespace skv
