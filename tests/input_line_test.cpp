/*
 * Tests the input line as a model, with no screen or sound. Most cases run a key script through
 * decodeLineKey and applyLineKey, then compare the text, the position and the number of refused
 * keys. The word and redraw tests call the line's methods directly, because they need exact
 * starting positions and the result of each single change. The last test checks key decoding by
 * itself.
 */
#include "console/input_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/line_keys.h"
#include "host/devices/pc_keys.h"
#include "host/script/script.h"

namespace skv {
namespace {

struct Edited {
    InputLine line;
    int bells = 0;
};

// Runs the keys of a script (type/key lines) through the editor's key decoding and model.
Edited edit(const std::string& script) {
    Edited result;
    // Looping over the temporary is sound because steps is a data member: the range reference
    // keeps the whole Script alive. An accessor returning a reference would not do so before
    // C++23. Only the keys of a step count; waits have no effect here.
    for (const ScriptStep& step : parseScript(script).steps)
        for (const HostKey& key : step.keys)
            if (applyLineKey(result.line, decodeLineKey(key)).refused) ++result.bells;
    return result;
}

struct EditCase {
    const char* name;
    std::string script;
    std::string text;
    // Counts the characters before the cursor, so it runs from 0 to the length of the line.
    std::size_t position;
    int bells = 0;
};

std::string repeated(char c, std::size_t n) { return std::string(n, c); }

// Typing overwrites unless Ins is on: "abc" with two lefts is at 1, so X replaces b and leaves
// position 2. Tab writes blanks up to the next multiple of 8: six from position 2, but eight from
// 8, which is already a multiple. A line holds 255 characters, so a tab from 250 writes five
// blanks instead of six and is refused at the limit.
const std::vector<EditCase> editCases = {
    {"overwriteReplaces", "type abc\nkey left left\ntype X", "aXc", 2},
    {"insertPutsBefore", "type abc\nkey left left ins\ntype X", "aXbc", 2},
    {"ctrlRTogglesInsertBack", "type abc\nkey left left ctrl-r ctrl-r\ntype X", "aXc", 2},
    {"typingAtTheEndAppends", "type ab\nkey left\ntype XYZ", "aXYZ", 4},
    {"backspaceDeletesBefore", "type abc\nkey left backspace", "ac", 1},
    {"backspaceAtZeroDeletesFirst", "type abc\nkey home backspace", "bc", 0},
    {"backspaceOnEmptyLine", "key backspace", "", 0},
    {"delDeletesAtPosition", "type abc\nkey home del", "bc", 0},
    {"delAtTheEndDoesNothing", "type abc\nkey del", "abc", 3},
    {"leftStopsAtZero", "type a\nkey left left left", "a", 0},
    {"rightMovesInsideTheLine", "type abc\nkey home right", "abc", 1},
    {"rightAtTheEndAppendsBlanks", "type ab\nkey right right", "ab  ", 4},
    {"homeAndCtrlK", "type abc\nkey home\ntype X\nkey end ctrl-k\ntype Y", "Ybc", 1},
    {"endAndCtrlN", "type abc\nkey home end\ntype X\nkey home ctrl-n\ntype Y", "abcXY", 5},
    {"tabToNextMultipleOfEight", "type ab\nkey tab", "ab      ", 8},
    {"tabAtAMultipleGoesAWholeStop", "type abcdefgh\nkey tab", "abcdefgh        ", 16},
    {"tabOverwrites", "type abcdefghij\nkey home tab", "        ij", 8},
    {"tabInserts", "type abc\nkey home ins tab", "        abc", 8},
    {"escEmptiesTheLine", "type abc\nkey left esc", "", 0},
    {"ctrlUEmptiesTheLine", "type abc\nkey ctrl-u\ntype x", "x", 1},
    {"ctrlEDeletesToTheEnd", "type abcdef\nkey left left left ctrl-e", "abc", 3},
    {"ctrlEndDeletesToTheEnd", "type abcdef\nkey home right ctrl-end", "a", 1},
    {"ctrlJAndFunctionKeysDoNothing", "type ab\nkey ctrl-j f1 f5 f10 f11 f12", "ab", 2},
    {"keysWithoutMeaningRing",
     "type ab\nkey up down ctrl-home ctrl-l ctrl-g alt-x pgup pgdn", "ab", 2, 8},
    {"unlistedControlCodesAreCharacters", "key ctrl-a ctrl-d ctrl-o ctrl-p ctrl-q ctrl-s ctrl-v ctrl-z",
     "\x01\x04\x0F\x10\x11\x13\x16\x1A", 8},
    {"codePageBytesAreCharacters", "type æøå", "\x91\x9B\x86", 3},
    {"the256thCharacterRings", "type " + repeated('a', 255) + "\ntype b", repeated('a', 255), 255, 1},
    {"aFullLineRefusesInsert", "type " + repeated('a', 255) + "\nkey home ins\ntype b", repeated('a', 255), 0, 1},
    {"aFullLineStillOverwrites", "type " + repeated('a', 255) + "\nkey home\ntype b",
     "b" + repeated('a', 254), 1},
    {"aFullLineRefusesRightAtTheEnd", "type " + repeated('a', 255) + "\nkey right", repeated('a', 255), 255, 1},
    {"tabStopsAtTheLimit", "type " + repeated('a', 250) + "\nkey tab", repeated('a', 250) + "     ", 255, 1},
};

class InputLineEditing : public ::testing::TestWithParam<EditCase> {};

TEST_P(InputLineEditing, GivesTheLineAndPosition) {
    const EditCase& c = GetParam();
    Edited result = edit(c.script);
    EXPECT_EQ(result.line.text(), c.text);
    EXPECT_EQ(result.line.position(), c.position);
    EXPECT_EQ(result.bells, c.bells);
}

// The case name becomes part of the test name, so each must be unique and hold no blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Keys, InputLineEditing, ::testing::ValuesIn(editCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct WordCase {
    std::string line;
    std::size_t from;
    std::size_t left;   // Ctrl-Left from `from`
    std::size_t right;  // Ctrl-Right from `from`
};

// Words are runs of A-Z, a-z, 0-9; "å" (0x86) and punctuation separate them.
TEST(InputLineWords, MoveToWordStartsAndStayWithoutAWord) {
    // In "one two  three" words start at 0, 4 and 9. From 5, inside "two", left goes to that
    // word's own start at 4 and right to 9. From 9 there is no later word, so right stays.
    const WordCase cases[] = {
        {"one two  three", 14, 9, 14},
        {"one two  three", 9, 4, 9},
        {"one two  three", 5, 4, 9},
        {"one two  three", 0, 0, 4},
        {"  ab", 1, 1, 2},
        {"ab  ", 2, 0, 2},
        {"x\x86y-z9", 6, 4, 6},
        {"x\x86y-z9", 0, 0, 2},
        {"A1,b2", 2, 0, 3},
    };
    for (const WordCase& c : cases) {
        for (bool toLeft : {true, false}) {
            InputLine line;
            // Where char is signed, 0x86 is negative; the cast gives the byte itself.
            for (char ch : c.line) line.typeChar(static_cast<std::uint8_t>(ch));
            line.home();
            // A case's start must not exceed the line's length, since right() at the end appends a
            // blank and would change the line under test.
            for (std::size_t i = 0; i < c.from; ++i) line.right();
            toLeft ? line.wordLeft() : line.wordRight();
            EXPECT_EQ(line.position(), toLeft ? c.left : c.right)
                << (toLeft ? "Ctrl-Left" : "Ctrl-Right") << " in '" << c.line << "' from " << c.from;
        }
    }
    EXPECT_EQ(edit("type one two\nkey ctrl-b ctrl-b").line.position(), 0u);
    EXPECT_EQ(edit("type one two\nkey home ctrl-f").line.position(), 4u);
}

// The echo is redrawn from where the line changed, so that position must be right.
TEST(InputLineChanges, ReportWhereTheEchoMustBeRedrawn) {
    InputLine line;
    for (char c : std::string("abcdef")) line.typeChar(static_cast<std::uint8_t>(c));
    // A mere move gives an empty changedFrom. That differs from 0, which means a redraw from the
    // first character.
    EXPECT_FALSE(line.left().changedFrom);
    EXPECT_EQ(line.typeChar('X').changedFrom, 5u);
    line.home();
    line.right();
    line.right();
    EXPECT_EQ(line.deleteChar().changedFrom, 2u);
    // The line is "abdeX" with the position at 2. Backspace removes b, so the change starts one
    // before the old position, at 1.
    EXPECT_EQ(line.backspace().changedFrom, 1u);
    EXPECT_EQ(line.deleteToEnd().changedFrom, 1u);
    EXPECT_FALSE(line.deleteToEnd().changedFrom);
    line.end();
    EXPECT_EQ(line.tab().changedFrom, 1u);
    EXPECT_EQ(line.clear().changedFrom, 0u);
    EXPECT_FALSE(line.clear().changedFrom);
}

TEST(LineKeys, DecodeTheKeysTheEditorLeavesToItsCaller) {
    // A lone zero byte is a character, so it is built with an explicit length; as a plain literal
    // it would become the empty key, which decodes to nothing.
    const struct {
        HostKey key;
        LineAction action;
    } cases[] = {
        {namedKey("enter"), LineAction::enter},
        {namedKey("ctrl-m"), LineAction::enter},
        {namedKey("ctrl-c"), LineAction::breakInput},
        {namedKey("ctrl-break"), LineAction::breakInput},
        {namedKey("ctrl-t"), LineAction::toggleKeyLine},
        {HostKey{std::string(1, '\0')}, LineAction::character},
        {HostKey{""}, LineAction::nothing},
        {HostKey{"ab"}, LineAction::nothing},
        {HostKey{pcScan::extended(0x3B)}, LineAction::nothing},  // F1
        {HostKey{pcScan::extended(0x54)}, LineAction::bell},     // Shift-F1
        {HostKey{pcScan::extended(0x00)}, LineAction::bell},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeLineKey(c.key).action, c.action) << "key of " << c.key.bytes.size() << " bytes";
}

}  // namespace
}  // namespace skv
