// The Windows window's keyboard, fed the messages Windows sends for each press (WM_KEYDOWN
// or WM_SYSKEYDOWN, then the WM_CHAR TranslateMessage posts), must give the same keys as
// the SDL window gives for the same presses: one key a press, in order.
#include "host/win32/win32_keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_key_text.h"

namespace skv {
namespace {

// One step of a case, which the test turns into one call on the keyboard. A down uses virtualKey,
// layout, mods and repeat, a chr only unit, and an up nothing, since it stands for any message
// that is neither.
struct Message {
    enum Kind { down, chr, up } kind;
    unsigned virtualKey = 0;
    std::uint32_t layout = 0;  // MapVirtualKeyW's character for the key
    PcModifiers mods{};
    bool repeat = false;
    char16_t unit = 0;
};

// Windows reports AltGr as Ctrl with the right Alt, so altGr sets both. rightAlt alone is a layout
// where that key is a plain Alt.
constexpr PcModifiers none{}, shift{true, false, false, false}, ctrl{false, true, false, false},
    leftAlt{false, false, true, false}, rightAlt{false, false, false, true}, altGr{false, true, false, true};

Message down(unsigned virtualKey, PcModifiers mods = none, std::uint32_t layout = 0) {
    return {Message::down, virtualKey, layout, mods};
}
// Takes a to z only. A letter's virtual key is the code of its capital, so 's' gives 0x53 for both
// key and layout, with or without shift; the case itself shows only in the chr that follows.
Message letter(char c, PcModifiers mods = none) {
    const auto upper = static_cast<unsigned>(c - 'a' + 'A');
    return down(upper, mods, upper);
}
// One UTF-16 unit, so a character outside the basic plane takes two of these, as 0xD83D then
// 0xDE00.
Message chr(char16_t unit) { return {Message::chr, 0, 0, {}, false, unit}; }
Message up() { return {Message::up}; }
// Marks a copy, so a press and its repeats can be built from the same call.
Message held(Message m) {
    m.repeat = true;
    return m;
}

// Bytes are in the PC character set, not Unicode: U+00E5 is expected as 0x86. The middle flag
// stays false here; the Ctrl+Break case alone sets it, with no bytes.
HostKey key(std::string bytes, bool repeat = false) { return {std::move(bytes), false, repeat}; }
// An extended key is two bytes, a zero and then the scan code, so Left is 00 4B. The braces build
// the string from characters; a plain literal would end at the zero.
HostKey scan(unsigned char code, bool repeat = false) { return {std::string{'\0', static_cast<char>(code)}, false, repeat}; }

// The name also becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct KeyCase {
    const char* name;
    std::vector<Message> messages;
    std::vector<HostKey> expected;
};

// GoogleTest finds this by argument lookup, so it must stay in KeyCase's namespace; a failure then
// names the case instead of dumping its bytes.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

// Whether an Alt press is a scan code or text can depend on what follows it. Right Alt with Q
// gives scan code 0x10 whether its own letter, another message or the next key down comes after,
// while AltGr with 2 followed by @ gives the @. A repeat's mark belongs to the text of its own key
// down and must be gone by the next press.
const KeyCase keyCases[] = {
    {"printableKeyDownThenItsCharacter", {letter('s'), chr(u's')}, {key("s")}},
    {"shiftedLetterIsItsCapital", {letter('s', shift), chr(u'S')}, {key("S")}},
    {"ctrlAIsCode1AndItsCharacterIsEaten", {letter('a', ctrl), chr(0x01)}, {key("\x01")}},
    {"ctrlAThenSOnlyCtrlAsCharacterIsEaten", {letter('a', ctrl), chr(0x01), letter('s'), chr(u's')},
     {key("\x01"), key("s")}},
    {"ctrlCIsCode3", {letter('c', ctrl), chr(0x03)}, {key("\x03")}},
    {"ctrlLeftBracketIsEscape", {down(vk::oem4, ctrl, '['), chr(0x1B)}, {key("\x1b")}},
    {"leftAltQIsItsScanCode", {letter('q', leftAlt), chr(u'q')}, {scan(0x10)}},
    {"leftAlt1IsItsScanCode", {down('1', leftAlt, '1'), chr(u'1')}, {scan(0x78)}},
    {"altGrAtSignOnANordicLayout", {down('2', altGr, '2'), chr(u'@')}, {key("@")}},
    {"altGrMicroSign", {letter('m', altGr), chr(0x00B5)}, {key("\xE6")}},
    {"rightAltAsAltTypedItsOwnLetter", {letter('q', rightAlt), chr(u'q')}, {scan(0x10)}},
    {"rightAltAsAltWithoutCharacter", {letter('q', rightAlt), up()}, {scan(0x10)}},
    {"rightAltQThenSKeepsOrder", {letter('q', rightAlt), letter('s'), chr(u's')}, {scan(0x10), key("s")}},
    {"deadKeyThenEGivesEAcute", {down(0xBA, none, 0x8000'00B4), letter('e'), chr(0x00E9)}, {key("\x82")}},
    {"norwegianLetters",
     {down(0xDD, none, 0xC5), chr(0x00E5), down(0xC0, none, 0xD8), chr(0x00F8), down(0xDE, none, 0xC6), chr(0x00E6),
      down(0xDD, shift, 0xC5), chr(0x00C5), down(0xC0, shift, 0xD8), chr(0x00D8), down(0xDE, shift, 0xC6),
      chr(0x00C6)},
     {key("\x86"), key("\x9B"), key("\x91"), key("\x8F"), key("\x9D"), key("\x92")}},
    {"euroSignIsDropped", {letter('e', altGr), chr(0x20AC)}, {}},
    {"characterOutsideTheBasicPlaneIsDroppedAndTheNextKeyKept",
     {chr(0xD83D), chr(0xDE00), letter('s'), chr(u's')}, {key("s")}},
    {"keypadPlusAndMainPlus", {down(0x6B, none, '+'), chr(u'+'), down(vk::oemPlus, shift, '='), chr(u'+')},
     {key("+"), key("+")}},
    {"keypad4WithNumLockOnThenOff", {down(0x64, none, '4'), chr(u'4'), down(vk::left)}, {key("4"), scan(0x4B)}},
    {"enterEscBackspaceTab",
     {down(vk::returnKey), chr(u'\r'), down(vk::escape), chr(0x1B), down(vk::back), chr(0x08), down(vk::tab),
      chr(u'\t')},
     {key("\r"), key("\x1b"), key("\b"), key("\t")}},
    {"ctrlEnterIsLineFeed", {down(vk::returnKey, ctrl), chr(u'\n')}, {key("\n")}},
    {"shiftTabIsBackTab", {down(vk::tab, shift), chr(u'\t')}, {scan(0x0F)}},
    {"cursorAndFunctionKeys",
     {down(vk::left), down(vk::f1), down(vk::f12), down(vk::end, ctrl), down(vk::home, ctrl), down(vk::up, leftAlt),
      down(vk::f1 + 9, shift)},
     {scan(0x4B), scan(0x3B), scan(0x86), scan(0x75), scan(0x77), scan(0x98), scan(0x5D)}},
    {"ctrlBreakAndItsCharacterPauseAloneNothing", {down(vk::cancel, ctrl), chr(0x03), down(vk::pause)},
     {{"", true}}},
    {"altWithKeypadDigitsTypesTheCharacterWindowsComposes",
     {down(0x60, leftAlt), down(0x62, leftAlt), down(0x62, leftAlt), down(0x69, leftAlt), up(), chr(0x00E5)},
     {key("\x86")}},
    {"heldSThePressThenRepeats",
     {letter('s'), chr(u's'), held(letter('s')), chr(u's'), held(letter('s')), chr(u's')},
     {key("s"), key("s", true), key("s", true)}},
    {"heldEnterAndHeldLeftRepeat", {down(vk::returnKey), chr(u'\r'), held(down(vk::returnKey)), chr(u'\r'),
                                    held(down(vk::left))},
     {key("\r"), key("\r", true), scan(0x4B, true)}},
    {"aRepeatsTextDoesNotMarkTheNextPress", {held(letter('s')), chr(u's'), letter('x'), chr(u'x')},
     {key("s", true), key("x")}},
    {"altEnterIsNoKey", {down(vk::returnKey, leftAlt), chr(u'\r'), up()}, {}},
};

class Win32Keys : public ::testing::TestWithParam<KeyCase> {};

// Each case gets a fresh queue and keyboard, so no pending key or repeat mark leaks from one case
// into the next.
TEST_P(Win32Keys, GiveTheSdlWindowsKeys) {
    TypeAhead typeAhead;
    Win32Keyboard keyboard(typeAhead);
    for (const Message& m : GetParam().messages) {
        switch (m.kind) {
            // The result is dropped here; the Alt+Enter test below checks it.
            case Message::down: keyboard.keyDown({m.virtualKey, m.layout, m.mods}, m.repeat); break;
            case Message::chr: keyboard.character(m.unit); break;
            case Message::up: keyboard.otherMessage(); break;
        }
    }
    keyboard.otherMessage();  // the end of the batch
    std::vector<HostKey> got;
    while (auto k = typeAhead.take()) got.push_back(k->key);
    // Compared as text, so order, count and repeat marks all matter and a failure is readable: a
    // held s comes out as "73 [repeat]73 ".
    EXPECT_EQ(hostKeysText(got), hostKeysText(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Messages, Win32Keys, ::testing::ValuesIn(keyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The table shows that left Alt+Enter queues no key; this checks the answer keyDown gives its
// caller, false with either Alt and true for plain Enter.
TEST(Win32Keys, AltEnterIsTheFullScreenSwitch) {
    TypeAhead typeAhead;
    Win32Keyboard keyboard(typeAhead);
    EXPECT_FALSE(keyboard.keyDown({vk::returnKey, '\r', leftAlt}, false));
    EXPECT_FALSE(keyboard.keyDown({vk::returnKey, '\r', rightAlt}, false));
    EXPECT_TRUE(keyboard.keyDown({vk::returnKey, '\r', none}, false));
}

}  // namespace
}  // namespace skv
