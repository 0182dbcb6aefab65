/*
 * Drives the kit on a real Screen and checks return codes, pixels and the text cursor. Each test
 * gets a fresh fixture; drawing works only after setUp has selected a display.
 */
#include "kit/graphics_kit.h"

#include <gtest/gtest.h>

#include "screen_reader.h"

namespace skv {
namespace {

class GraphicsKitTest : public ::testing::Test {
protected:
    GraphicsKitTest() { console.setScreenMode(ScreenMode::mode640x480); }
    // Not GoogleTest's own SetUp, so it runs only where called; the refusal test relies on
    // starting with no display selected.
    void setUp() {
        EXPECT_EQ(kit.selectDisplay(7), 0);
        EXPECT_EQ(kit.kitSetMode(1), 0);
        EXPECT_EQ(kit.kitSetBackColor(15), 0);
        EXPECT_EQ(kit.kitSelectFont(6, 0), 0);
        EXPECT_EQ(kit.kitClearScreen(255, 2), 0);
    }
    // Order matters: console and kit are constructed from the members declared before them.
    Screen screen;
    Console console{screen};
    GraphicsKit kit{console, screen};
};

TEST_F(GraphicsKitTest, RefusesToDrawBeforeADisplayIsSelected) {
    EXPECT_EQ(kit.kitDrawText("x"), -6);
    EXPECT_EQ(kit.kitClearScreen(255, 2), -6);
    EXPECT_EQ(kit.kitSetMode(1), -6);
    EXPECT_EQ(kit.selectDisplay(27), -6);
    EXPECT_EQ(kit.kitSelectFont(5, 0), -4000);
    EXPECT_EQ(screen.pixel(0, 0), 0);
}

TEST_F(GraphicsKitTest, ClearsWhiteAndDrawsOpaqueTextThatMovesTheCursor) {
    setUp();
    EXPECT_EQ(screen.pixel(639, 479), 15);
    kit.kitSetColor(4);
    kit.kitMoveTo(40, 100);
    kit.kitDrawText(" 12");
    EXPECT_EQ(test::textAt(screen, 40, 100, 3, 16, 15), " 12");
    // Three cells of 8 pixels move x from 40 to 64.
    EXPECT_EQ(kit.cursorX(), 64);
    EXPECT_EQ(kit.cursorY(), 100);
    EXPECT_EQ(test::cellColor(screen, 1, 1, 16, 15), -1);
}

TEST_F(GraphicsKitTest, TextOffTheScreenDrawsOnlyItsVisiblePixels) {
    setUp();
    kit.kitSetColor(0);
    // With 16-pixel cells, -10 leaves 6 rows visible, 470 leaves 10, 478 leaves 2, and the
    // extremes none.
    for (int y : {-40000, -10, 470, 478, 100000}) {
        kit.kitMoveTo(636, y);
        EXPECT_EQ(kit.kitDrawText(" 88"), 0);
    }
    kit.kitMoveTo(-20, 200);
    kit.kitDrawText("888");
    // The cell at x = -4 leaves its right half at 0 ... 3; nothing wraps to the other edge.
    int dark = 0;
    for (int y = 200; y < 216; ++y)
        for (int x = 0; x < 4; ++x) dark += screen.pixel(x, y) == 0;
    EXPECT_GT(dark, 0);
    for (int y = 200; y < 216; ++y) EXPECT_EQ(screen.pixel(639, y), 15);
}

}  // namespace
}  // namespace skv
