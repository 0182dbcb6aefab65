/*
 * Turns one SDL key press into the PC keyboard's terms: modifiers, plus either a key the PC codes
 * on its own or a plain ASCII character. The scan code passes through the keypad table first, then
 * the table of own keys; the layout's key code supplies a character just when neither gave a key.
 * Nothing is kept between calls.
 */
#include "host/window/sdl_keymap.h"

#include <array>
#include <utility>

namespace skv {

namespace {

// No scan code appears twice, and SDL_SCANCODE_UNKNOWN must stay out: it is how a keypad key in
// digit mode matches nothing here.
constexpr std::array<std::pair<SDL_Scancode, PcKey>, 28> ownKeys = {{
    {SDL_SCANCODE_F1, PcKey::f1},         {SDL_SCANCODE_F2, PcKey::f2},
    {SDL_SCANCODE_F3, PcKey::f3},         {SDL_SCANCODE_F4, PcKey::f4},
    {SDL_SCANCODE_F5, PcKey::f5},         {SDL_SCANCODE_F6, PcKey::f6},
    {SDL_SCANCODE_F7, PcKey::f7},         {SDL_SCANCODE_F8, PcKey::f8},
    {SDL_SCANCODE_F9, PcKey::f9},         {SDL_SCANCODE_F10, PcKey::f10},
    {SDL_SCANCODE_F11, PcKey::f11},       {SDL_SCANCODE_F12, PcKey::f12},
    {SDL_SCANCODE_HOME, PcKey::home},     {SDL_SCANCODE_UP, PcKey::up},
    {SDL_SCANCODE_PAGEUP, PcKey::pageUp}, {SDL_SCANCODE_LEFT, PcKey::left},
    {SDL_SCANCODE_RIGHT, PcKey::right},   {SDL_SCANCODE_END, PcKey::end},
    {SDL_SCANCODE_DOWN, PcKey::down},     {SDL_SCANCODE_PAGEDOWN, PcKey::pageDown},
    {SDL_SCANCODE_INSERT, PcKey::insert}, {SDL_SCANCODE_DELETE, PcKey::del},
    {SDL_SCANCODE_RETURN, PcKey::enter},  {SDL_SCANCODE_RETURN2, PcKey::enter},
    {SDL_SCANCODE_KP_ENTER, PcKey::enter}, {SDL_SCANCODE_ESCAPE, PcKey::escape},
    {SDL_SCANCODE_BACKSPACE, PcKey::backspace}, {SDL_SCANCODE_TAB, PcKey::tab},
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

PcModifiers modifiersOf(const SDL_Keysym& keysym) {
    const unsigned mod = keysym.mod;
    PcModifiers m;
    m.shift = mod & KMOD_SHIFT;
    m.ctrl = mod & KMOD_CTRL;
    m.leftAlt = mod & KMOD_LALT;
    // Left Alt wins: with both Alt keys held, altGr stays false.
    m.altGr = (mod & (KMOD_RALT | KMOD_MODE)) && !m.leftAlt;
    return m;
}

// Keys off the keypad table keep their own scan code. Num Lock alone or Shift alone gives UNKNOWN
// for keypad 7 (true != false); with both or neither it becomes Home.
SDL_Scancode cursorKeyOf(const SDL_Keysym& keysym) {
    const bool numLock = keysym.mod & KMOD_NUM;
    const bool shift = keysym.mod & KMOD_SHIFT;
    for (const auto& [keypad, cursor] : keypadCursorKeys)
        if (keysym.scancode == keypad) return numLock != shift ? SDL_SCANCODE_UNKNOWN : cursor;
    return keysym.scancode;
}

}  // namespace

PcKeyDown pcKeyDownOf(const SDL_Keysym& keysym) {
    PcKeyDown down;
    down.modifiers = modifiersOf(keysym);
    const SDL_Scancode scancode = cursorKeyOf(keysym);
    // Either code is enough, so a layout that puts Pause on another key works too.
    if (scancode == SDL_SCANCODE_PAUSE || keysym.sym == SDLK_PAUSE) {
        down.key = PcKey::pause;
    } else if (scancode == SDL_SCANCODE_SCROLLLOCK) {
        down.key = PcKey::scrollLock;
    } else {
        for (const auto& [own, key] : ownKeys)
            if (own == scancode) down.key = key;
    }
    // SDL's key codes of the keys with a character are that character, in lower case.
    if (down.key == PcKey::none && keysym.sym > 0 && keysym.sym < 0x7F) down.character = static_cast<char>(keysym.sym);
    // Key and character can both be unset, as for é (0xE9, past the ASCII limit) or a keypad
    // digit.
    return down;
}

}  // namespace skv
