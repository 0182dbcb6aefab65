/*
 * Runs LineInput whole, from scripted keys to the echo on screen. Typing wires a scripted host,
 * console, sound and editor together; a test may place the cursor, then asks for a text or number
 * and reads back the value, screen rows, cursor and bells. Covered are the prompt, the echo,
 * conversion with its repeated question, the ways input can end, wrapping and scrolling, and the
 * key line on row 30. The last test feeds pseudo-random bytes.
 */
#include "console/line_input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "console/line_function_keys.h"
#include "console/runtime_error.h"
#include "host/script/script.h"
#include "host/script/script_host.h"
#include "screen_reader.h"

namespace skv {
namespace {

std::string trimmed(std::string text) {
    // For an all-blank text the search gives npos, and npos + 1 wraps to 0, so everything is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// A console on the headless host, in the 640 x 480 mode, with the keys of a script.
struct Typing {
    explicit Typing(Script script)
        : host(std::move(script)), console(host.screen()), sound(host), input(console, host, sound) {
        console.setScreenMode(ScreenMode::mode640x480);
        host.speaker().recordEvents(1000);
        // The map keeps a copy of the screen, so later drawing does not alter a shot. The lambda
        // holds this, so a Typing must not be copied or moved.
        host.setShotObserver(
            [this](const std::string& name, const Screen& screen) { shots.insert_or_assign(name, screen); });
    }
    explicit Typing(const std::string& script) : Typing(parseScript(script)) {}

    // Trailing blanks are dropped. Tests that care about a blank behind the text call rowText with
    // a column range instead.
    std::string row(int r) { return trimmed(test::rowText(host.screen(), r, 16)); }
    int bells() {
        int n = 0;
        for (const SpeakerEvent& e : host.speaker().events()) n += e.kind == SpeakerEventKind::bell;
        return n;
    }
    int cursorRow() const { return console.state().cursorRow; }
    int cursorColumn() const { return console.state().cursorColumn; }

    // Declaration order is construction order: the console draws on the host's screen, and the
    // input is built from the three members before it.
    ScriptHost host;
    Console console;
    Sound sound;
    LineInput input;
    std::map<std::string, Screen> shots;
};

// Gives the code of the run-time error that the action throws. Without one the test is marked as
// failed, and the value returned is only there to have a result. Other exceptions pass through.
ErrorCode errorOf(auto action) {
    try {
        action();
    } catch (const RunTimeError& e) {
        return e.code;
    }
    ADD_FAILURE() << "no run-time error";
    return ErrorCode::illegalFunctionCall;
}

// The digits repeat every ten, so a lost or shifted character shows up in a comparison.
std::string digits(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>('0' + i % 10);
    return s;
}

TEST(LineInputPrompt, IsFollowedByAQuestionMarkAndABlank) {
    Typing s("type my pic\nkey enter");
    EXPECT_EQ(s.input.inputText("Filename "), "my pic");
    // Column 18 is the blank behind the answer, where the block cursor stood; it must be empty
    // again.
    EXPECT_EQ(test::rowText(s.host.screen(), 1, 16, 1, 18), "Filename ? my pic ");
    EXPECT_EQ(s.cursorRow(), 2);
    EXPECT_EQ(s.cursorColumn(), 1);
}

TEST(LineInputPrompt, EmptyPromptShowsTheQuestionMarkAlone) {
    Typing s("type 60\nkey enter");
    EXPECT_EQ(s.input.inputNumber("", NumberKind::single), 60.0);
    EXPECT_EQ(test::rowText(s.host.screen(), 1, 16, 1, 5), "? 60 ");
}

TEST(LineInputEcho, ShowsTheEditedLine) {
    // Deleted characters must also vanish from the screen, as leftovers would show in the row. In
    // the tab case, right appends a blank at 2, tab goes from 3 to 8 and X lands there.
    const struct {
        const char* script;
        const char* shown;
    } cases[] = {
        {"type abc\nkey left left ins\ntype X", "? aXbc"},
        {"type abcdef\nkey home ctrl-e", "?"},
        {"type abcdef\nkey home del del", "? cdef"},
        {"type abc\nkey home backspace", "? bc"},
        {"type abc\nkey esc\ntype xy", "? xy"},
        {"type ab\nkey right tab\ntype X", "? ab      X"},
        {"type one two\nkey ctrl-left\ntype X", "? one Xwo"},
        {"type abcdef\nkey left left left ctrl-u", "?"},
    };
    for (const auto& c : cases) {
        Typing s(std::string(c.script) + "\nkey enter");
        s.input.inputText("");
        EXPECT_EQ(s.row(1), c.shown) << c.script;
    }
}

TEST(LineInputEcho, BlockCursorShowsWhileWaitingAndGoesAway) {
    // The waits come before the shots so that the editor has handled the earlier keys and is idle,
    // with its cursor showing.
    Typing s("type ab\nwait 0.01\nshot overwrite\nkey ins\nwait 0.01\nshot insert\nkey enter");
    s.input.inputText("");
    auto cellPixels = [](const Screen& screen, int column, int firstLine, int lastLine) {
        int lit = 0;
        for (int y = firstLine; y <= lastLine; ++y)
            for (int x = 8 * (column - 1); x < 8 * column; ++x) lit += screen.pixel(x, y) == 15;
        return lit;
    };
    // Stops here if a shot is missing, since the map's [] would quietly add an empty screen.
    ASSERT_EQ(s.shots.size(), 2u);
    // "? ab" takes four columns, so the cursor is in the fifth. Its cell is 8 by 16 pixels: 128
    // lit when full, 64 for the lower half.
    EXPECT_EQ(cellPixels(s.shots["overwrite"], 5, 0, 15), 128);  // full block behind "? ab"
    EXPECT_EQ(cellPixels(s.shots["insert"], 5, 0, 7), 0);       // lower half block
    EXPECT_EQ(cellPixels(s.shots["insert"], 5, 8, 15), 64);
    EXPECT_EQ(cellPixels(s.host.screen(), 5, 0, 15), 0);
    EXPECT_EQ(s.row(1), "? ab");
}

TEST(LineInputConversion, RefusesABadNumberWithRedoFromStart) {
    Typing s("type 12abc\nkey enter\ntype 7\nkey enter");
    EXPECT_EQ(s.input.inputNumber("Y axis stigning.", NumberKind::int16), 7.0);
    EXPECT_EQ(s.row(1), "Y axis stigning.? 12abc");
    // Enter moves to row 2, which stays blank; the message follows on row 3 and the repeated
    // prompt on row 4.
    EXPECT_EQ(s.row(2), "");
    EXPECT_EQ(s.row(3), "Redo from start");
    EXPECT_EQ(s.row(4), "Y axis stigning.? 7");
    EXPECT_EQ(s.cursorRow(), 5);
}

TEST(LineInputConversion, ShowsOverflowBeforeRedoFromStart) {
    // 40000 is above 32767, the largest 16-bit integer. The extra message puts the repeated prompt
    // on row 5, one lower than after a plain bad number.
    Typing s("type 40000\nkey enter\ntype -3\nkey enter");
    EXPECT_EQ(s.input.inputInt16("Y axis stigning."), -3);
    EXPECT_EQ(s.row(1), "Y axis stigning.? 40000");
    EXPECT_EQ(s.row(2), "");
    EXPECT_EQ(s.row(3), "Overflow");
    EXPECT_EQ(s.row(4), "Redo from start");
    EXPECT_EQ(s.row(5), "Y axis stigning.? -3");
}

TEST(LineInputConversion, GivesTheValuesOfTheTypedLines) {
    // An empty line counts as 0 without a redo, and 2.5 becomes the integer 2, not 3. An unquoted
    // comma is refused, and so is 1e40, which is beyond the range of a single.
    const struct {
        const char* lines;  // script; the last line converts
        NumberKind kind;
        double value;
        int redos;
    } numbers[] = {
        {"type  60 \nkey enter", NumberKind::single, 60, 0},
        {"type 2.5\nkey enter", NumberKind::int16, 2, 0},
        {"key enter", NumberKind::int16, 0, 0},
        {"type 12,5\nkey enter\ntype 12.5\nkey enter", NumberKind::single, 12.5, 1},
        {"type abc\nkey enter\ntype 1e40\nkey enter\ntype 1\nkey enter", NumberKind::single, 1, 2},
    };
    for (const auto& c : numbers) {
        Typing s(c.lines);
        EXPECT_EQ(s.input.inputNumber("", c.kind), c.value) << c.lines;
        int redos = 0;
        for (int r = 1; r <= 29; ++r) redos += s.row(r) == "Redo from start";
        EXPECT_EQ(redos, c.redos) << c.lines;
    }
    // Outer blanks are dropped. A comma is accepted only within quotes, which are not part of the
    // value.
    const struct {
        const char* lines;
        const char* text;
    } texts[] = {
        {"key enter", ""},
        {"type   my pic  \nkey enter", "my pic"},
        {"type x,y\nkey enter\ntype \"x,y\"\nkey enter", "x,y"},
    };
    for (const auto& c : texts) {
        Typing s(c.lines);
        EXPECT_EQ(s.input.inputText("Filename "), c.text) << c.lines;
    }
}

TEST(LineInputEnding, EndOfScriptInputIsInputPastEnd) {
    // The input runs out before any key, inside an unfinished line, and after one complete line.
    // The unfinished 12 must not be returned as a value, and the third script needs the second
    // call to fail.
    for (const char* script : {"", "type 12", "type 1\nkey enter"}) {
        Typing s(script);
        EXPECT_EQ(errorOf([&] {
                      s.input.inputNumber("", NumberKind::single);
                      s.input.inputNumber("", NumberKind::single);
                  }),
                  ErrorCode::inputPastEnd)
            << script;
    }
    Typing s("type 12\nkey left");
    errorOf([&] { s.input.inputText(""); });
    // Left had put the cursor on the 2 in column 4; the error moves it behind the text first.
    EXPECT_EQ(s.cursorColumn(), 5);  // behind the line, and no block cursor left over it
    EXPECT_EQ(test::rowText(s.host.screen(), 1, 16, 1, 5), "? 12 ");
}

TEST(LineInputEnding, CtrlCAndCtrlBreakEndBehindTheLine) {
    for (const char* key : {"ctrl-c", "ctrl-break"}) {
        // The keys after the break would complete a line, so this fails if the break is not acted
        // on at once.
        Typing s(std::string("type abc\nkey home ") + key + "\ntype more\nkey enter");
        EXPECT_EQ(errorOf([&] { s.input.inputText(""); }), ErrorCode::breakKey) << key;
        EXPECT_EQ(s.cursorRow(), 1);
        EXPECT_EQ(s.cursorColumn(), 6);
        EXPECT_EQ(test::rowText(s.host.screen(), 1, 16, 1, 6), "? abc ") << key;
    }
}

TEST(LineInputEnding, TheLineFeedOfACrlfFileIsSkipped) {
    // Ctrl-J is the line feed byte, so each line ends as in a CRLF file. Taken as a character, it
    // would spoil the number 5.
    Typing s("type 60\nkey enter ctrl-j\ntype 5\nkey enter ctrl-j");
    EXPECT_EQ(s.input.inputNumber("", NumberKind::single), 60.0);
    EXPECT_EQ(s.input.inputNumber("", NumberKind::int16), 5.0);
    EXPECT_EQ(s.row(2), "? 5");
}

TEST(LineInputWrap, ALongLineWrapsAtColumn80AndScrollsTheWindow) {
    const std::string line = digits(100);
    Typing s("type " + line + "\nkey home del\nkey enter");
    // Row 29 is the last one that scrolls, so the wrap of the long line already moves the window.
    s.console.locate(29, 1);
    EXPECT_EQ(s.input.inputText(""), line.substr(1));
    // One scroll for the wrap, one for the newline after Enter; both rows were redrawn
    // from position 0 after the first scroll.
    EXPECT_EQ(s.row(27), "? " + line.substr(1, 78));
    // Beside "? " 78 characters fit. Deleting the first digit leaves 99, so 21 go to the next row.
    EXPECT_EQ(s.row(28), line.substr(79));
    EXPECT_EQ(s.row(29), "");
    EXPECT_EQ(s.cursorRow(), 29);
    EXPECT_EQ(s.cursorColumn(), 1);
}

TEST(LineInputWrap, AFullRowKeepsTheWrapPendingUntilTheNextCharacter) {
    // With "? " in front, 78 characters end exactly in column 80.
    const std::string full = digits(78);
    {
        Typing s("type " + full + "\nkey home end\nkey enter");
        s.input.inputText("");
        EXPECT_EQ(s.row(1), "? " + full);
        EXPECT_EQ(s.row(2), "");
        EXPECT_EQ(s.cursorRow(), 2);  // Enter moves down one row, not two
    }
    {
        Typing s("type " + full + "X\nkey enter");
        s.input.inputText("");
        EXPECT_EQ(s.row(2), "X");
        EXPECT_EQ(s.cursorRow(), 3);
    }
    {
        // A prompt that fills the row: the line starts on the next one.
        Typing s("type ab\nkey home\ntype X\nkey enter");
        // Prompt, question mark and blank take 78 + 1 + 1 = 80 columns. Home must therefore return
        // to column 1 of row 2, where X replaces a.
        EXPECT_EQ(s.input.inputText(std::string(78, 'p')), "Xb");
        EXPECT_EQ(s.row(1), std::string(78, 'p') + "?");
        EXPECT_EQ(s.row(2), "Xb");
        EXPECT_EQ(s.cursorRow(), 3);
    }
}

TEST(LineInputWrap, The256thCharacterIsRefused) {
    Typing s("type " + std::string(256, 'a') + "\nkey enter");
    EXPECT_EQ(s.input.inputText(""), std::string(255, 'a'));
    EXPECT_EQ(s.row(1), "? " + std::string(78, 'a'));
    EXPECT_EQ(s.row(2), std::string(80, 'a'));
    EXPECT_EQ(s.row(3), std::string(80, 'a'));
    // The 255 accepted characters fill 78 + 80 + 80 columns and leave 17 here.
    EXPECT_EQ(s.row(4), std::string(17, 'a'));
    EXPECT_EQ(s.row(5), "");
    EXPECT_EQ(s.bells(), 1);
}

TEST(LineInputEcho, KeysWithoutAMeaningOnlyRingTheBell) {
    Typing s("type ab\nkey up ctrl-g alt-x f1 ctrl-j down\nkey enter");
    EXPECT_EQ(s.input.inputText(""), "ab");
    EXPECT_EQ(s.row(1), "? ab");
    EXPECT_EQ(s.row(2), "");
    // Up, Ctrl-G, Alt-X and down ring; F1 and Ctrl-J are ignored silently.
    EXPECT_EQ(s.bells(), 4);
}

TEST(LineInputKeyLine, CtrlTShowsTheLineAndPutsBackTheRow) {
    Typing s("key ctrl-t\nwait 0.01\nshot on\nkey ctrl-t\nwait 0.01\nshot off\nkey ctrl-t\ntype ab\nkey enter");
    // Row 30 gets its text before input starts, so there is something to put back when the key
    // line goes.
    s.console.locate(30, 1);
    s.console.printText("status", LineEnding::stay);
    s.console.locate(1, 1);
    EXPECT_EQ(s.input.inputText(""), "ab");
    EXPECT_EQ(test::rowText(s.shots["on"], 30, 16), LineFunctionKeys::text());
    EXPECT_EQ(trimmed(test::rowText(s.shots["off"], 30, 16)), "status");
    EXPECT_EQ(s.row(30), "status");  // switched on at Enter, put back all the same
    EXPECT_EQ(s.row(1), "? ab");
    EXPECT_EQ(s.bells(), 0);

    // A line typed on the last row would be overwritten by it: refused with the bell.
    Typing last("key ctrl-t\ntype ab\nkey enter");
    last.console.locate(30, 1);
    EXPECT_EQ(last.input.inputText(""), "ab");
    EXPECT_EQ(last.bells(), 1);
    EXPECT_EQ(last.row(30), "? ab");  // the last row never scrolls
}

// Any bytes at all, from any row: every garbage line ends in a value or "Redo from start",
// and the good line typed after it is taken.
TEST(LineInputRobustness, GarbageNeverBreaksTheEditor) {
    constexpr int chunks = 20;
    // The top row, the last row that scrolls, and the last row of the screen, which never does.
    for (int startRow : {1, 29, 30}) {
        for (int kind = 0; kind < 3; ++kind) {
            Script script;
            ScriptStep step;
            // A fixed seed that differs for each combination, so a failure can be repeated.
            std::uint32_t state = 12345u + static_cast<std::uint32_t>(startRow * 3 + kind);
            for (int chunk = 0; chunk < chunks; ++chunk) {
                for (int i = 0; i < 300; ++i) {
                    state = state * 1103515245u + 12345u;
                    const auto byte = static_cast<char>(state >> 16);
                    // Byte 3 is Ctrl-C, which would end the input with breakKey before the script
                    // runs out.
                    if (byte == 3) continue;
                    // The top four bits are below 3 in 3 of 16 values, so about a fifth of the
                    // keys are extended ones.
                    const bool extended = (state >> 28) < 3;
                    step.keys.push_back(extended ? HostKey{std::string{'\0', byte}} : HostKey{std::string(1, byte)});
                }
                // The first return ends the garbage; 1 is then either a new line or the answer to
                // "Redo from start". Each chunk thus yields at least one value, and more if the
                // garbage holds returns itself.
                for (char c : std::string("\r1\r")) step.keys.push_back(HostKey{std::string(1, c)});
            }
            script.steps.push_back(step);
            Typing s(std::move(script));
            s.console.locate(startRow, 1);
            int values = 0;
            std::string last;
            EXPECT_EQ(errorOf([&] {
                          // Only the error at the end of the script leaves this loop, and values
                          // counts just the calls that returned.
                          for (;; ++values) {
                              if (kind == 2) last = s.input.inputText("Filename ");
                              else last = std::to_string(s.input.inputNumber("Y axis stigning.", NumberKind(kind)));
                          }
                      }),
                      ErrorCode::inputPastEnd);
            EXPECT_GE(values, chunks) << "row " << startRow << ", kind " << kind;
            EXPECT_EQ(last, kind == 2 ? "1" : std::to_string(1.0));
        }
    }
}

}  // namespace
}  // namespace skv
