#include "host/win32/win32_keymap.h"

#include <array>
#include <utility>

namespace skv {

namespace {

constexpr std::array<std::pair<unsigned, PcKey>, 17> ownKeys = {{
    {vk::home, PcKey::home},     {vk::up, PcKey::up},         {vk::prior, PcKey::pageUp},
    {vk::left, PcKey::left},     {vk::right, PcKey::right},   {vk::end, PcKey::end},
    {vk::down, PcKey::down},     {vk::next, PcKey::pageDown}, {vk::insert, PcKey::insert},
    {vk::del, PcKey::del},       {vk::returnKey, PcKey::enter}, {vk::escape, PcKey::escape},
    {vk::back, PcKey::backspace}, {vk::tab, PcKey::tab},      {vk::pause, PcKey::pause},
    {vk::scroll, PcKey::scrollLock},
    // Windows reports Ctrl+Pause (and Ctrl+Scroll Lock) as this key of its own.
    {vk::cancel, PcKey::pause},
}};

}  // namespace

PcKeyDown pcKeyDownOf(const Win32KeyDown& down) {
    PcKeyDown key;
    key.modifiers = down.modifiers;
    const unsigned v = down.virtualKey;
    if (v >= vk::f1 && v <= vk::f12) {
        key.key = static_cast<PcKey>(static_cast<int>(PcKey::f1) + static_cast<int>(v - vk::f1));
    } else {
        for (const auto& [code, own] : ownKeys)
            if (code == v) key.key = own;
    }
    if (v == vk::cancel) key.modifiers.ctrl = true;
    if (key.key != PcKey::none) return key;

    if (v >= vk::keyA && v <= vk::keyZ) {
        key.character = static_cast<char>('a' + (v - vk::keyA));
    } else if (v >= vk::key0 && v <= vk::key9) {
        key.character = static_cast<char>('0' + (v - vk::key0));
    } else if (v >= vk::numpad0 && v <= vk::divide) {
        // The keypad types its characters; Alt with its digits is Windows' own character entry.
    } else {
        // A dead key waits for the next one and is no character of its own.
        const std::uint32_t c = down.layoutCharacter;
        if (c >= 0x20 && c < 0x7F) key.character = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return key;
}

}  // namespace skv
