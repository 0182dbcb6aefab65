// A Windows key down (WM_KEYDOWN, WM_SYSKEYDOWN) as the PC keyboard's key down. Plain C++:
// the virtual-key codes are Windows' published numbers, so the table is tested anywhere.
#pragma once

#include <cstdint>

#include "host/devices/pc_keymap.h"

namespace skv {

// The virtual-key codes read here, as winuser.h numbers them.
namespace vk {
constexpr unsigned cancel = 0x03, back = 0x08, tab = 0x09, returnKey = 0x0D, pause = 0x13, escape = 0x1B;
constexpr unsigned space = 0x20, prior = 0x21, next = 0x22, end = 0x23, home = 0x24;
constexpr unsigned left = 0x25, up = 0x26, right = 0x27, down = 0x28, insert = 0x2D, del = 0x2E;
constexpr unsigned key0 = 0x30, key9 = 0x39, keyA = 0x41, keyZ = 0x5A;
constexpr unsigned numpad0 = 0x60, divide = 0x6F;
constexpr unsigned f1 = 0x70, f12 = 0x7B, scroll = 0x91;
constexpr unsigned oemPlus = 0xBB, oemMinus = 0xBD, oem4 = 0xDB, oem5 = 0xDC, oem6 = 0xDD;
}  // namespace vk

struct Win32KeyDown {
    unsigned virtualKey = 0;
    // MapVirtualKeyW(virtualKey, MAPVK_VK_TO_CHAR): the key's unshifted character in the
    // layout (letters in upper case), the top bit set for a dead key; 0 for none.
    std::uint32_t layoutCharacter = 0;
    PcModifiers modifiers;
};

PcKeyDown pcKeyDownOf(const Win32KeyDown& down);

}  // namespace skv
