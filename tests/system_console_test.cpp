/*
 * Writes text through SystemConsole and checks three results: the cells on the screen, the cursor
 * it shares with Console, and the copy sent to the host's terminal. Each test places the cursor
 * with Console, writes, then reads the pixels back as text. The cases centre on the edges, where
 * the two differ: column 80, the bottom row, control characters and bytes above 127.
 */
#include "console/system_console.h"

#include <gtest/gtest.h>

#include "capture_host.h"
#include "screen_reader.h"

namespace skv {
namespace {

class SystemConsoleTest : public ::testing::Test {
protected:
    void SetUp() override { console.setScreenMode(ScreenMode::mode640x480); }
    // Rows and columns count from 1 and `last` is included, so row(5, 10, 11) reads two cells.
    std::string row(int r, int first = 1, int last = 80) {
        return test::rowText(host.screen(), r, console.cellHeight(), first, last);
    }

    // The host must be declared before the console, which is built on the host's screen.
    test::CaptureHost host;
    Console console{host.screen()};
};

TEST_F(SystemConsoleTest, WritesAtTheConsoleCursorInTheTextColourAndFollowsCrAndLf) {
    console.locate(5, 10);
    console.setColor(14);
    SystemConsole out(console, host);
    // Traced: "ab" fills columns 10 and 11 of row 5, CR goes to column 1, LF to row 6, and "cd"
    // leaves the cursor at column 3.
    out.write("ab\r\ncd");
    EXPECT_EQ(row(5, 10, 11), "ab");
    EXPECT_EQ(row(6, 1, 3), "cd ");
    EXPECT_EQ(test::cellColor(host.screen(), 5, 10, 16), 14);
    EXPECT_EQ(console.state().cursorRow, 6);
    EXPECT_EQ(console.state().cursorColumn, 3);
    EXPECT_EQ(host.terminal, "ab\r\ncd");
}

TEST_F(SystemConsoleTest, WrapsStraightAfterColumn80) {
    console.locate(3, 79);
    SystemConsole out(console, host);
    out.write("xy");
    // The display's cursor cannot wait at column 81: it is on the next row already.
    EXPECT_EQ(console.state().cursorRow, 4);
    EXPECT_EQ(console.state().cursorColumn, 1);
    out.write("z");
    EXPECT_EQ(row(3, 79, 80), "xy");
    EXPECT_EQ(row(4, 1, 1), "z");
}

TEST_F(SystemConsoleTest, APendingWrapOfTheConsoleIsCarriedOutFirst) {
    console.locate(7, 1);
    console.printText(std::string(80, 'a'), LineEnding::stay);
    // Console itself may rest at column 81 with the wrap still owed. SystemConsole has to settle
    // that before its first character, or "b" would have no cell to go to.
    ASSERT_EQ(console.state().cursorColumn, 81);
    SystemConsole out(console, host);
    out.write("b");
    EXPECT_EQ(row(8, 1, 2), "b ");
    EXPECT_EQ(row(7, 80, 80), "a");
}

// The last row follows from the cell height: 480 / 16 = 30 and 350 / 14 = 25.
struct ScrollCase {
    ScreenMode mode;
    int lastRow;
    int cellHeight;
};

class SystemConsoleScrollTest : public SystemConsoleTest, public ::testing::WithParamInterface<ScrollCase> {};

// Unlike the console's own newline, the bottom of the screen moves everything, last row
// included, by one cell.
TEST_P(SystemConsoleScrollTest, TheBottomRowScrollsTheWholeScreen) {
    const ScrollCase c = GetParam();
    console.setScreenMode(c.mode);
    Screen& screen = host.screen();
    const int h = c.cellHeight;
    // One marker pixel per row of interest. With 16-pixel cells they sit at y 0, 16 and 466; after
    // the scroll the second is at 0 and the third at 450.
    screen.setPixel(3, 0, 9);                        // row 1: scrolls off
    screen.setPixel(3, h, 10);                       // row 2
    screen.setPixel(3, h * (c.lastRow - 1) + 2, 4);  // last row
    console.locate(c.lastRow, 5);
    SystemConsole out(console, host);
    // A line feed alone keeps the column, so the cursor stays at 5 while the picture moves up.
    out.write("\n");
    EXPECT_EQ(screen.pixel(3, 0), 10);
    EXPECT_EQ(screen.pixel(3, h * (c.lastRow - 2) + 2), 4);
    EXPECT_EQ(screen.pixel(3, h * (c.lastRow - 1) + 2), 0);
    EXPECT_EQ(console.state().cursorRow, c.lastRow);
    EXPECT_EQ(console.state().cursorColumn, 5);

    // Writing past column 80 of the last row scrolls as well.
    console.locate(c.lastRow, 80);
    // The "q" lands in the last cell and the immediate wrap scrolls it up, so it is looked for one
    // row higher.
    out.write("q");
    EXPECT_EQ(test::rowText(screen, c.lastRow - 1, h, 80, 80), "q");
    EXPECT_EQ(console.state().cursorRow, c.lastRow);
    EXPECT_EQ(console.state().cursorColumn, 1);
}

INSTANTIATE_TEST_SUITE_P(BothModes, SystemConsoleScrollTest,
                         ::testing::Values(ScrollCase{ScreenMode::mode640x480, 30, 16},
                                           ScrollCase{ScreenMode::mode640x350, 25, 14}),
                         [](const auto& info) {
                             return info.param.mode == ScreenMode::mode640x480 ? "Mode640x480" : "Mode640x350";
                         });

TEST_F(SystemConsoleTest, BellRingsWithoutACellAndBackspaceStepsBack) {
    int rings = 0;
    console.locate(2, 1);
    SystemConsole out(console, host, [&] { ++rings; });
    // The bell leaves the cursor at column 3, backspace moves it to column 2, and "c" replaces the
    // "b". The terminal copy keeps the backspace but not the bell, which goes to the callback
    // instead.
    out.write("ab\a\bc");
    EXPECT_EQ(rings, 1);
    EXPECT_EQ(row(2, 1, 3), "ac ");
    EXPECT_EQ(host.terminal, "ab\bc");
}

TEST_F(SystemConsoleTest, TheTerminalCopyIsUtf8AndTheScreenShowsTheCodePage) {
    SystemConsole out(console, host);
    // The literal is split because "d" is a hex digit and would otherwise be read as part of the
    // \x9B escape.
    out.write("r\x9B" "d");
    EXPECT_EQ(host.terminal, "r\xC3\xB8" "d");
    EXPECT_EQ(row(1, 1, 3), "r\x9B" "d");
}

}  // namespace
}  // namespace skv
