/*
 * Turns key-down and character messages into type-ahead calls, holding the first half of a
 * surrogate pair until the next character call uses it or another message drops it.
 */
#include "host/win32/win32_keyboard.h"

#include <string>

#include "host/devices/cp865.h"

namespace skv {

bool Win32Keyboard::keyDown(const Win32KeyDown& down, bool repeat) {
    highSurrogate_.reset();
    const PcKeyDown key = pcKeyDownOf(down);
    if (isFullscreenToggle(key)) {
        // Its WM_SYSCHAR carries a carriage return that is no key either.
        KeyDownMeaning none;
        none.swallowText = true;
        typeAhead_.keyDown(none, repeat);
        return false;
    }
    typeAhead_.keyDown(pcKeyDownMeaning(key), repeat);
    return true;
}

void Win32Keyboard::character(char16_t unit) {
    char32_t codePoint = unit;
    if (unit >= 0xD800 && unit < 0xDC00) {
        highSurrogate_ = unit;
        return;
    }
    if (unit >= 0xDC00 && unit < 0xE000) {
        if (!highSurrogate_) return;
        // Each half carries ten bits: 0xD83D then 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        // A second half with no first is dropped above.
        codePoint = 0x10000 + ((static_cast<char32_t>(*highSurrogate_) - 0xD800) << 10) + (unit - 0xDC00);
    }
    highSurrogate_.reset();
    std::string utf8;
    appendUtf8(utf8, codePoint);
    typeAhead_.textInput(utf8);
}

void Win32Keyboard::otherMessage() {
    highSurrogate_.reset();
    typeAhead_.otherEvent();
}

}  // namespace skv
