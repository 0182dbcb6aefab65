/*
 * Drives a Console over a Screen and checks the cursor state and pixels its calls leave behind.
 * The fixture selects 640x480 before each of its tests, giving 30 text rows of 16 pixels and 80
 * columns of 8. Tests prepare and read pixels directly on the Screen, and read the cursor, colour
 * and last drawn point through state().
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include "console/runtime_error.h"

namespace skv {
namespace {

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override { console.setScreenMode(ScreenMode::mode640x480); }
    const ConsoleState& state() const { return console.state(); }
    // ADD_FAILURE records a failure without throwing, so the catch sees only what the action
    // throws. An exception of another type passes through and fails the test in GoogleTest.
    void expectIllegal(auto action) {
        try {
            action();
            ADD_FAILURE() << "no error";
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.code, ErrorCode::illegalFunctionCall);
        }
    }

    // Must stay above console: members are initialised in declaration order, and console is built
    // from this screen.
    Screen screen;
    Console console{screen};
};

TEST_F(ConsoleTest, EightyCharactersAndANewlineMoveDownOneRow) {
    console.printText(std::string(80, 'a'), LineEnding::newline);
    EXPECT_EQ(state().cursorRow, 2);
    EXPECT_EQ(state().cursorColumn, 1);
}

TEST_F(ConsoleTest, WrapStaysPendingAtColumn81) {
    console.printText(std::string(80, 'a'), LineEnding::stay);
    EXPECT_EQ(state().cursorRow, 1);
    EXPECT_EQ(state().cursorColumn, 81);
    console.locate(5);  // a row alone keeps the pending wrap
    EXPECT_EQ(state().cursorColumn, 81);
    // The pending wrap is carried out now: b lands at row 6, column 1, and the cursor ends one to
    // its right.
    console.writeChar('b');
    EXPECT_EQ(state().cursorRow, 6);
    EXPECT_EQ(state().cursorColumn, 2);
}

TEST_F(ConsoleTest, ANumberThatDoesNotFitStartsTheNextRow) {
    console.locate(3, 78);
    // The number takes five cells. From column 78 they would run past column 80, so it starts at
    // column 1 of row 4 and leaves the cursor at 6; from 76 they fill exactly 76 to 80.
    console.printNumber(Single{123}, LineEnding::stay);
    EXPECT_EQ(state().cursorRow, 4);
    EXPECT_EQ(state().cursorColumn, 6);
    console.locate(3, 76);
    console.printNumber(Single{123}, LineEnding::stay);
    EXPECT_EQ(state().cursorRow, 3);
    EXPECT_EQ(state().cursorColumn, 81);
}

TEST_F(ConsoleTest, NewlineOnTheWindowBottomScrollsPixelsButNotTheLastRow) {
    screen.setPixel(5, 16, 7);    // row 2
    screen.setPixel(5, 463, 9);   // row 29
    screen.setPixel(5, 470, 4);   // row 30
    console.locate(29, 1);
    // Rows 1 to 29 move up 16 pixels, so y 463 goes to 447, and the freed row is cleared to 0. Row
    // 30 starts at y 464 and stays put.
    console.newline();
    EXPECT_EQ(state().cursorRow, 29);
    EXPECT_EQ(screen.pixel(5, 0), 7);
    EXPECT_EQ(screen.pixel(5, 447), 9);
    EXPECT_EQ(screen.pixel(5, 463), 0);
    EXPECT_EQ(screen.pixel(5, 470), 4);
}

TEST_F(ConsoleTest, NewlineOnTheLastRowReturnsToTheWindowBottom) {
    console.locate(30, 1);
    screen.setPixel(0, 470, 4);
    console.newline();
    EXPECT_EQ(state().cursorRow, 29);
    EXPECT_EQ(screen.pixel(0, 470), 4);
}

TEST_F(ConsoleTest, BadArgumentsAreIllegalFunctionCalls) {
    expectIllegal([&] { console.locate(0); });
    expectIllegal([&] { console.locate(31); });
    expectIllegal([&] { console.locate(1, 81); });
    expectIllegal([&] { console.locate(1, 0); });
    expectIllegal([&] { console.locate(256); });
    expectIllegal([&] { console.setColor(16); });
    expectIllegal([&] { console.setColor(-1); });
    expectIllegal([&] { console.setColor(1, 7); });  // no background in this mode
    expectIllegal([&] { Console::spaceString(-1); });
    console.locate(30, 80);
    EXPECT_EQ(state().cursorRow, 30);
}

TEST_F(ConsoleTest, PrintSpacesCountsModulo80AndSkipsTheFitTest) {
    console.locate(1, 70);
    console.printSpaces(85);
    EXPECT_EQ(state().cursorColumn, 75);
    console.printSpaces(-3);
    EXPECT_EQ(state().cursorColumn, 75);
}

TEST_F(ConsoleTest, TextPaintsWholeCellsOverWhatWasDrawn) {
    screen.fill(15);
    console.locate(2, 1);
    console.printText(" ", LineEnding::stay);
    for (int y = 16; y < 32; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(screen.pixel(x, y), 0);
    EXPECT_EQ(screen.pixel(8, 16), 15);
}

TEST(ConsoleEga, BackgroundChangesIndexZeroAtOnceThroughThePalette) {
    Screen screen;
    Console console(screen);
    console.setScreenMode(ScreenMode::mode640x350);
    EXPECT_EQ(screen.height(), 350);
    // Only palette entry 0 changes; the pixels still hold index 0. Setting the mode again, even
    // the same one, restores black and puts the last point at half the height, 350 / 2 = 175.
    console.setColor(11, 7);
    EXPECT_EQ(screen.paletteColor(0), (Rgb{168, 168, 168}));
    EXPECT_EQ(screen.pixel(100, 100), 0);
    EXPECT_EQ(console.state().foregroundColor, 11);
    console.setScreenMode(ScreenMode::mode640x350);
    EXPECT_EQ(screen.paletteColor(0), (Rgb{0, 0, 0}));
    EXPECT_EQ(console.state().lastPoint.y, 175);
}

TEST_F(ConsoleTest, LinesRoundHalfToEvenAndClipButKeepTheirEndPoint) {
    console.drawLine(90, 390, 90, 390, 0);
    EXPECT_EQ(screen.pixel(90, 390), 0);
    screen.fill(15);
    // Halves go to the even neighbour: 90.5 to 90, 91.5 to 92 and 10.5 to 10. Rounding halves up
    // would start at 91 on row 11 and leave (90, 10) at 15.
    console.drawLine(90.5, 10.5, 91.5, 10.5, 4);  // 90..92 on row 10
    EXPECT_EQ(screen.pixel(90, 10), 4);
    EXPECT_EQ(screen.pixel(92, 10), 4);
    EXPECT_EQ(screen.pixel(89, 10), 15);
    EXPECT_EQ(screen.pixel(93, 10), 15);
    console.drawLine(600, 20, 700, 20, 1);
    EXPECT_EQ(screen.pixel(639, 20), 1);
    EXPECT_EQ(screen.pixel(599, 20), 15);
    EXPECT_EQ(state().lastPoint.x, 700);
    console.lineTo(700, 30, -1);  // wholly outside
    EXPECT_EQ(state().lastPoint.y, 30);
    console.drawLine(-1e12, 5, 1e12, 5, 2);  // no overflow, just the visible row
    EXPECT_EQ(screen.pixel(0, 5), 2);
    EXPECT_EQ(screen.pixel(639, 5), 2);
}

TEST_F(ConsoleTest, SlantedLinesSetOnePixelPerStepOfTheLongerAxis) {
    screen.fill(15);
    // The line spans 10 columns and 40 rows, so y is the longer axis, and counting both ends gives
    // 41 pixels.
    console.drawLine(10, 100, 20, 60, 0);  // steep: one pixel per row
    int set = 0;
    for (int y = 60; y <= 100; ++y) {
        int inRow = 0;
        for (int x = 0; x < 40; ++x) inRow += screen.pixel(x, y) == 0;
        EXPECT_EQ(inRow, 1) << y;
        set += inRow;
    }
    EXPECT_EQ(set, 41);
    EXPECT_EQ(screen.pixel(10, 100), 0);
    EXPECT_EQ(screen.pixel(20, 60), 0);
}

TEST_F(ConsoleTest, ColoursAboveFifteenDrawWhiteAndMinusOneTheTextColour) {
    console.setColor(3);
    console.drawLine(0, 0, 0, 0, -1);
    console.drawLine(1, 0, 1, 0, 200);
    EXPECT_EQ(screen.pixel(0, 0), 3);
    EXPECT_EQ(screen.pixel(1, 0), 15);
}

}  // namespace
}  // namespace skv
