/*
 * Turns one host key into an editing action and applies that action to the line model.
 * decodeLineKey sorts keys by their bytes: a single byte goes through the control-code table, a
 * NUL with a second byte through the scan-code table. applyLineKey then maps the action onto one
 * InputLine call and returns its outcome. Neither keeps state, so the caller can look at the
 * action between the two steps.
 */
#include "console/line_keys.h"

#include "host/devices/pc_keys.h"

namespace skv {

namespace {

// Only the code counts, so keys that send the same byte act alike: Ctrl-M is Enter and Ctrl-I is
// Tab.
LineAction controlAction(std::uint8_t code) {
    switch (code) {
        case 2: return LineAction::wordLeft;       // Ctrl-B
        case 3: return LineAction::breakInput;     // Ctrl-C
        case 5: return LineAction::deleteToEnd;    // Ctrl-E
        case 6: return LineAction::wordRight;      // Ctrl-F
        case 7: return LineAction::bell;           // Ctrl-G
        case 8: return LineAction::backspace;
        case 9: return LineAction::tab;
        case 10: return LineAction::nothing;       // Ctrl-J, also the LF of a CRLF file
        case 11: return LineAction::home;          // Ctrl-K
        case 12: return LineAction::bell;          // Ctrl-L
        case 13: return LineAction::enter;
        case 14: return LineAction::end;           // Ctrl-N
        case 18: return LineAction::toggleInsert;  // Ctrl-R
        case 20: return LineAction::toggleKeyLine; // Ctrl-T
        case 21: return LineAction::clear;         // Ctrl-U
        case 27: return LineAction::clear;         // Esc
        default: return LineAction::character;
    }
}

LineAction scanAction(std::uint8_t scan) {
    switch (scan) {
        case pcScan::left: return LineAction::left;
        case pcScan::right: return LineAction::right;
        case pcScan::home: return LineAction::home;
        case pcScan::end: return LineAction::end;
        case pcScan::insert: return LineAction::toggleInsert;
        case pcScan::del: return LineAction::deleteChar;
        case pcScan::ctrlLeft: return LineAction::wordLeft;
        case pcScan::ctrlRight: return LineAction::wordRight;
        case pcScan::ctrlEnd: return LineAction::deleteToEnd;
        case pcScan::f11:
        case pcScan::f12: return LineAction::nothing;
        default: break;
    }
    // F1 to F10 are tested as one run of scan codes; F11 and F12 have cases of their own above.
    // Without this test they would ring the bell.
    if (scan >= pcScan::functionKey(1) && scan <= pcScan::functionKey(10)) return LineAction::nothing;
    return LineAction::bell;
}

}  // namespace

LineKey decodeLineKey(const HostKey& key) {
    // Tested before the bytes, so the break wins whatever bytes come with it.
    if (key.ctrlBreak) return {LineAction::breakInput};
    if (key.bytes.size() == 1) {
        const auto code = static_cast<std::uint8_t>(key.bytes[0]);
        return {controlAction(code), code};
    }
    // A lone NUL has size 1 and was taken above as a character with code 0.
    if (key.bytes.size() == 2 && key.bytes[0] == '\0')
        return {scanAction(static_cast<std::uint8_t>(key.bytes[1]))};
    // No bytes, more than two, or two without a leading NUL: ignored without a bell.
    return {LineAction::nothing};
}

EditOutcome applyLineKey(InputLine& line, LineKey key) {
    switch (key.action) {
        case LineAction::character: return line.typeChar(key.code);
        case LineAction::backspace: return line.backspace();
        case LineAction::deleteChar: return line.deleteChar();
        case LineAction::left: return line.left();
        case LineAction::right: return line.right();
        case LineAction::home: return line.home();
        case LineAction::end: return line.end();
        case LineAction::wordLeft: return line.wordLeft();
        case LineAction::wordRight: return line.wordRight();
        case LineAction::deleteToEnd: return line.deleteToEnd();
        case LineAction::clear: return line.clear();
        case LineAction::toggleInsert: return line.toggleInsert();
        case LineAction::tab: return line.tab();
        // Refused without touching the line.
        case LineAction::bell: return EditOutcome{std::nullopt, true};
        case LineAction::enter:
        case LineAction::breakInput:
        case LineAction::toggleKeyLine:
        case LineAction::nothing: break;
    }
    // The empty outcome does not tell these four actions apart, so the caller has to test
    // key.action itself.
    return {};
}

}  // namespace skv
