#include "host/window/sdl_keymap.h"

#include <array>
#include <cstdint>
#include <utility>

namespace skv {

namespace {

HostKey character(std::uint8_t code) { return HostKey{std::string(1, static_cast<char>(code)), false}; }
HostKey scanKey(std::uint8_t scanCode) {
    return HostKey{std::string{'\0', static_cast<char>(scanCode)}, false};
}

// XT scan codes of the letter keys, a to z, as Alt+letter reports them.
constexpr std::array<std::uint8_t, 26> letterScanCodes = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

// The BIOS codes of keys without a character, plain and with Shift, Ctrl or Alt.
struct ExtendedKey {
    SDL_Scancode scancode;
    std::uint8_t plain, shift, ctrl, alt;
};

constexpr std::array<ExtendedKey, 22> extendedKeys = {{
    {SDL_SCANCODE_F1, 0x3B, 0x54, 0x5E, 0x68},     {SDL_SCANCODE_F2, 0x3C, 0x55, 0x5F, 0x69},
    {SDL_SCANCODE_F3, 0x3D, 0x56, 0x60, 0x6A},     {SDL_SCANCODE_F4, 0x3E, 0x57, 0x61, 0x6B},
    {SDL_SCANCODE_F5, 0x3F, 0x58, 0x62, 0x6C},     {SDL_SCANCODE_F6, 0x40, 0x59, 0x63, 0x6D},
    {SDL_SCANCODE_F7, 0x41, 0x5A, 0x64, 0x6E},     {SDL_SCANCODE_F8, 0x42, 0x5B, 0x65, 0x6F},
    {SDL_SCANCODE_F9, 0x43, 0x5C, 0x66, 0x70},     {SDL_SCANCODE_F10, 0x44, 0x5D, 0x67, 0x71},
    {SDL_SCANCODE_F11, 0x85, 0x87, 0x89, 0x8B},    {SDL_SCANCODE_F12, 0x86, 0x88, 0x8A, 0x8C},
    {SDL_SCANCODE_HOME, 0x47, 0x47, 0x77, 0x97},   {SDL_SCANCODE_UP, 0x48, 0x48, 0x8D, 0x98},
    {SDL_SCANCODE_PAGEUP, 0x49, 0x49, 0x84, 0x99}, {SDL_SCANCODE_LEFT, 0x4B, 0x4B, 0x73, 0x9B},
    {SDL_SCANCODE_RIGHT, 0x4D, 0x4D, 0x74, 0x9D},  {SDL_SCANCODE_END, 0x4F, 0x4F, 0x75, 0x9F},
    {SDL_SCANCODE_DOWN, 0x50, 0x50, 0x91, 0xA0},   {SDL_SCANCODE_PAGEDOWN, 0x51, 0x51, 0x76, 0xA1},
    {SDL_SCANCODE_INSERT, 0x52, 0x52, 0x92, 0xA2}, {SDL_SCANCODE_DELETE, 0x53, 0x53, 0x93, 0xA3},
}};

// Keypad keys that act as cursor keys while Num Lock is off (or Shift inverts it).
constexpr std::array<std::pair<SDL_Scancode, SDL_Scancode>, 10> keypadCursorKeys = {{
    {SDL_SCANCODE_KP_7, SDL_SCANCODE_HOME},
    {SDL_SCANCODE_KP_8, SDL_SCANCODE_UP},
    {SDL_SCANCODE_KP_9, SDL_SCANCODE_PAGEUP},
    {SDL_SCANCODE_KP_4, SDL_SCANCODE_LEFT},
    {SDL_SCANCODE_KP_6, SDL_SCANCODE_RIGHT},
    {SDL_SCANCODE_KP_1, SDL_SCANCODE_END},
    {SDL_SCANCODE_KP_2, SDL_SCANCODE_DOWN},
    {SDL_SCANCODE_KP_3, SDL_SCANCODE_PAGEDOWN},
    {SDL_SCANCODE_KP_0, SDL_SCANCODE_INSERT},
    {SDL_SCANCODE_KP_PERIOD, SDL_SCANCODE_DELETE},
}};

struct Modifiers {
    bool shift, ctrl, leftAlt, altGr;
};

Modifiers modifiersOf(const SDL_Keysym& keysym) {
    const unsigned mod = keysym.mod;
    Modifiers m{};
    m.shift = mod & KMOD_SHIFT;
    m.ctrl = mod & KMOD_CTRL;
    m.leftAlt = mod & KMOD_LALT;
    m.altGr = (mod & (KMOD_RALT | KMOD_MODE)) && !m.leftAlt;
    return m;
}

SDL_Scancode cursorKeyOf(const SDL_Keysym& keysym) {
    const bool numLock = keysym.mod & KMOD_NUM;
    const bool shift = keysym.mod & KMOD_SHIFT;
    for (const auto& [keypad, cursor] : keypadCursorKeys)
        if (keysym.scancode == keypad) return numLock != shift ? SDL_SCANCODE_UNKNOWN : cursor;
    return keysym.scancode;
}

std::optional<HostKey> extendedKey(const SDL_Keysym& keysym, const Modifiers& m) {
    const SDL_Scancode scancode = cursorKeyOf(keysym);
    for (const ExtendedKey& k : extendedKeys) {
        if (k.scancode != scancode) continue;
        if (m.leftAlt || m.altGr) return scanKey(k.alt);
        if (m.ctrl) return scanKey(k.ctrl);
        return scanKey(m.shift ? k.shift : k.plain);
    }
    return std::nullopt;
}

KeyDownMeaning given(std::optional<HostKey> key) {
    KeyDownMeaning meaning;
    meaning.key = std::move(key);
    meaning.swallowText = true;
    return meaning;
}

// Letters, digits, "-" and "=": Ctrl gives a control code where the PC has one, Alt the
// key's scan code; right Alt alone waits to see whether it typed a character.
KeyDownMeaning characterKey(char own, std::optional<HostKey> ctrlKey, std::optional<HostKey> altKey,
                            const Modifiers& m) {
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

std::optional<HostKey> digitRowAltKey(SDL_Keycode sym) {
    if (sym >= SDLK_1 && sym <= SDLK_9) return scanKey(static_cast<std::uint8_t>(0x78 + (sym - SDLK_1)));
    if (sym == SDLK_0) return scanKey(0x81);
    if (sym == SDLK_MINUS) return scanKey(0x82);
    if (sym == SDLK_EQUALS) return scanKey(0x83);
    return std::nullopt;
}

std::optional<HostKey> digitRowCtrlKey(SDL_Keycode sym) {
    if (sym == SDLK_2) return scanKey(0x03);  // Ctrl-@, the NUL character
    if (sym == SDLK_6) return character(30);
    if (sym == SDLK_MINUS) return character(31);
    return std::nullopt;
}

}  // namespace

bool isFullscreenToggle(const SDL_Keysym& keysym) {
    return (keysym.mod & KMOD_ALT) &&
           (keysym.scancode == SDL_SCANCODE_RETURN || keysym.scancode == SDL_SCANCODE_KP_ENTER);
}

KeyDownMeaning keyDownMeaning(const SDL_Keysym& keysym) {
    const Modifiers m = modifiersOf(keysym);
    const SDL_Scancode scancode = keysym.scancode;
    const SDL_Keycode sym = keysym.sym;
    const bool alt = m.leftAlt || m.altGr;

    // A PC keyboard sends Break for Ctrl+Pause; Ctrl+Scroll Lock does the same.
    if (m.ctrl && (scancode == SDL_SCANCODE_PAUSE || scancode == SDL_SCANCODE_SCROLLLOCK || sym == SDLK_PAUSE))
        return given(HostKey{"", true});

    if (std::optional<HostKey> key = extendedKey(keysym, m)) return given(std::move(key));

    switch (scancode) {
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_RETURN2:
        case SDL_SCANCODE_KP_ENTER:
            return given(character(m.ctrl ? 10 : 13));
        case SDL_SCANCODE_ESCAPE:
            return given(character(27));
        case SDL_SCANCODE_BACKSPACE:
            if (alt) return given(scanKey(0x0E));
            return given(character(m.ctrl ? 127 : 8));
        case SDL_SCANCODE_TAB:
            if (alt) return given(scanKey(0xA5));
            if (m.ctrl) return given(scanKey(0x94));
            return given(m.shift ? scanKey(0x0F) : character(9));
        default:
            break;
    }

    if (sym >= SDLK_a && sym <= SDLK_z) {
        const int index = sym - SDLK_a;
        return characterKey(static_cast<char>(sym), character(static_cast<std::uint8_t>(index + 1)),
                            scanKey(letterScanCodes[index]), m);
    }
    if ((sym >= SDLK_0 && sym <= SDLK_9) || sym == SDLK_MINUS || sym == SDLK_EQUALS)
        return characterKey(static_cast<char>(sym), digitRowCtrlKey(sym), digitRowAltKey(sym), m);

    if (m.ctrl && !m.altGr) {
        switch (sym) {
            case SDLK_SPACE: return given(character(32));
            case SDLK_LEFTBRACKET: return given(character(27));
            case SDLK_BACKSLASH: return given(character(28));
            case SDLK_RIGHTBRACKET: return given(character(29));
            default: return given(std::nullopt);
        }
    }
    if (m.leftAlt) return given(sym == SDLK_SPACE ? std::optional(character(32)) : std::nullopt);
    // Everything else types its character through text input.
    return {};
}

}  // namespace skv
