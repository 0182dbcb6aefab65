// The message a window host without a message box draws over the screen at the end.
#include <gtest/gtest.h>

#include <string>

#include "host/desktop/closing_message.h"
#include "screen_reader.h"

namespace skv {
namespace {

std::string row(const Screen& s, int number) {
    std::string text = test::rowText(s, number, 16, 1, 80, 1);
    return text.erase(text.find_last_not_of(' ') + 1);
}

TEST(ClosingMessage, LinesWrapBetweenWordsAndHowToEndFollows) {
    Screen s;
    drawClosingMessage(s, "The session log was not written whole.\n\n"
                          "the session log /home/observer/data/session.csv could not be written; its unwritten "
                          "rows are in /home/observer/r\xC3\xB8" "d.rescued\n");
    EXPECT_EQ(row(s, 1), "");
    EXPECT_EQ(row(s, 2), "The session log was not written whole.");
    EXPECT_EQ(row(s, 3), "");
    EXPECT_EQ(row(s, 4), "the session log /home/observer/data/session.csv could not be written; its");
    EXPECT_EQ(row(s, 5), "unwritten rows are in /home/observer/r\x9B" "d.rescued");
    EXPECT_EQ(row(s, 6), "");
    EXPECT_EQ(row(s, 7), "Press a key or close the window to end.");
    // White on blue, whatever palette the program had set.
    EXPECT_EQ(s.paletteColor(s.pixel(0, 0)), egaColor(1));
}

TEST(ClosingMessage, AWordLongerThanARowIsCutAtTheRowsEnd) {
    Screen s;
    drawClosingMessage(s, std::string(100, 'x'));
    EXPECT_EQ(row(s, 2), std::string(80, 'x'));
    EXPECT_EQ(row(s, 3), std::string(20, 'x'));
}

}  // namespace
}  // namespace skv
