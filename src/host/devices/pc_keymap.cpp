/*
 * Turns a key press with its modifiers into the bytes a PC's BIOS would deliver. A press ends in
 * one of three ways: a key is given and its text swallowed, a key is offered that typed text may
 * override, or an empty meaning leaves the press to the system's text. The tests run from the
 * special to the general: Break, keys without a character, the named keys such as Enter and Tab,
 * then characters.
 */
#include "host/devices/pc_keymap.h"

#include <array>
#include <cstdint>
#include <utility>

#include "host/devices/pc_keys.h"

namespace skv {

namespace {

HostKey character(std::uint8_t code) { return HostKey{std::string(1, static_cast<char>(code)), false}; }
HostKey scanKey(std::uint8_t scanCode) { return HostKey{pcScan::extended(scanCode), false}; }

// The BIOS codes of keys without a character, plain and with Shift, Ctrl or Alt.
struct ExtendedKey {
    PcKey key;
    std::uint8_t plain, shift, ctrl, alt;
};

constexpr std::array<ExtendedKey, 22> extendedKeys = {{
    {PcKey::f1, 0x3B, 0x54, 0x5E, 0x68},     {PcKey::f2, 0x3C, 0x55, 0x5F, 0x69},
    {PcKey::f3, 0x3D, 0x56, 0x60, 0x6A},     {PcKey::f4, 0x3E, 0x57, 0x61, 0x6B},
    {PcKey::f5, 0x3F, 0x58, 0x62, 0x6C},     {PcKey::f6, 0x40, 0x59, 0x63, 0x6D},
    {PcKey::f7, 0x41, 0x5A, 0x64, 0x6E},     {PcKey::f8, 0x42, 0x5B, 0x65, 0x6F},
    {PcKey::f9, 0x43, 0x5C, 0x66, 0x70},     {PcKey::f10, 0x44, 0x5D, 0x67, 0x71},
    {PcKey::f11, 0x85, 0x87, 0x89, 0x8B},    {PcKey::f12, 0x86, 0x88, 0x8A, 0x8C},
    {PcKey::home, 0x47, 0x47, 0x77, 0x97},   {PcKey::up, 0x48, 0x48, 0x8D, 0x98},
    {PcKey::pageUp, 0x49, 0x49, 0x84, 0x99}, {PcKey::left, 0x4B, 0x4B, 0x73, 0x9B},
    {PcKey::right, 0x4D, 0x4D, 0x74, 0x9D},  {PcKey::end, 0x4F, 0x4F, 0x75, 0x9F},
    {PcKey::down, 0x50, 0x50, 0x91, 0xA0},   {PcKey::pageDown, 0x51, 0x51, 0x76, 0xA1},
    {PcKey::insert, 0x52, 0x52, 0x92, 0xA2}, {PcKey::del, 0x53, 0x53, 0x93, 0xA3},
}};

// Alt outranks Ctrl, and Ctrl outranks Shift: Ctrl+Shift+F1 gives 0x5E, and with Alt added 0x68.
// Nothing is returned for a key outside the table, which lets the caller go on to its other cases.
std::optional<HostKey> extendedKey(PcKey key, const PcModifiers& m) {
    for (const ExtendedKey& k : extendedKeys) {
        if (k.key != key) continue;
        if (m.leftAlt || m.altGr) return scanKey(k.alt);
        if (m.ctrl) return scanKey(k.ctrl);
        return scanKey(m.shift ? k.shift : k.plain);
    }
    return std::nullopt;
}

// The text is swallowed even when `key` is empty, so a combination without a PC code types nothing
// instead of its plain character.
KeyDownMeaning given(std::optional<HostKey> key) {
    KeyDownMeaning meaning;
    meaning.key = std::move(key);
    meaning.swallowText = true;
    return meaning;
}

// Letters, digits, "-" and "=": Ctrl gives a control code where the PC has one, Alt the
// key's scan code; right Alt alone waits to see whether it typed a character.
KeyDownMeaning characterKey(char own, std::optional<HostKey> ctrlKey, std::optional<HostKey> altKey,
                            const PcModifiers& m) {
    // Left Alt is tested first, so it wins over Ctrl. Right Alt together with Ctrl passes all
    // three tests and is left to the system's text.
    if (m.leftAlt) return given(std::move(altKey));
    if (m.ctrl && !m.altGr) return given(std::move(ctrlKey));
    if (m.altGr && !m.ctrl && altKey) {
        KeyDownMeaning meaning;
        meaning.key = std::move(altKey);
        meaning.textMayWin = true;
        meaning.ownCharacter = own;
        return meaning;
    }
    return {};
}

// The codes run on along the key row: "1" is 0x78, "9" is 0x80, "0" is 0x81.
std::optional<HostKey> digitRowAltKey(char c) {
    if (c >= '1' && c <= '9') return scanKey(static_cast<std::uint8_t>(0x78 + (c - '1')));
    if (c == '0') return scanKey(0x81);
    if (c == '-') return scanKey(0x82);
    if (c == '=') return scanKey(0x83);
    return std::nullopt;
}

// The other digits and "=" have no control code; characterKey then gives an empty key and swallows
// the text.
std::optional<HostKey> digitRowCtrlKey(char c) {
    if (c == '2') return scanKey(0x03);  // Ctrl-@, the NUL character
    if (c == '6') return character(30);
    if (c == '-') return character(31);
    return std::nullopt;
}

}  // namespace

// pcKeyDownMeaning does not look for this combination and gives 13 for it, so a caller that wants
// the toggle must ask here first.
bool isFullscreenToggle(const PcKeyDown& down) {
    return down.key == PcKey::enter && (down.modifiers.leftAlt || down.modifiers.altGr);
}

KeyDownMeaning pcKeyDownMeaning(const PcKeyDown& down) {
    const PcModifiers& m = down.modifiers;
    const bool alt = m.leftAlt || m.altGr;

    // A PC keyboard sends Break for Ctrl+Pause; Ctrl+Scroll Lock does the same.
    if (m.ctrl && (down.key == PcKey::pause || down.key == PcKey::scrollLock)) return given(HostKey{"", true});

    // Comes before the switch, so these keys never reach the character handling below.
    if (std::optional<HostKey> key = extendedKey(down.key, m)) return given(std::move(key));

    switch (down.key) {
        case PcKey::enter:
            return given(character(m.ctrl ? 10 : 13));
        case PcKey::escape:
            return given(character(27));
        case PcKey::backspace:
            if (alt) return given(scanKey(0x0E));
            return given(character(m.ctrl ? 127 : 8));
        case PcKey::tab:
            if (alt) return given(scanKey(0xA5));
            if (m.ctrl) return given(scanKey(0x94));
            return given(m.shift ? scanKey(0x0F) : character(9));
        default:
            break;
    }

    // A named key that got this far, such as Pause without Ctrl, counts as character 0 and matches
    // none of the ranges.
    const char c = down.key == PcKey::none ? down.character : 0;
    // Ctrl+C gives 3. The letter is expected in lower case, and Shift plays no part here.
    if (c >= 'a' && c <= 'z')
        return characterKey(c, character(static_cast<std::uint8_t>(c - 'a' + 1)), scanKey(pcScan::letter(c)), m);
    if ((c >= '0' && c <= '9') || c == '-' || c == '=') return characterKey(c, digitRowCtrlKey(c), digitRowAltKey(c), m);

    // Ctrl is tested before left Alt here, the reverse of characterKey: Ctrl+left Alt+[ gives 27.
    // Characters not listed are swallowed.
    if (m.ctrl && !m.altGr) {
        switch (c) {
            case ' ': return given(character(32));
            case '[': return given(character(27));
            case '\\': return given(character(28));
            case ']': return given(character(29));
            default: return given(std::nullopt);
        }
    }
    // Space keeps its character under left Alt; anything else left by now gives no key and no
    // text.
    if (m.leftAlt) return given(c == ' ' ? std::optional(character(32)) : std::nullopt);
    // Everything else types its character through the system's text.
    return {};
}

}  // namespace skv
