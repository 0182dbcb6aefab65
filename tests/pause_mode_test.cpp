// The pause as the observer sees it: the flickering line, leaving it, the test text.
#include <gtest/gtest.h>

#include <set>

#include "scenario.h"
#include "screen_reader.h"

namespace skv {
namespace {

using test::rowText;

TEST(PauseMode, EveryRecordingStartsPausedWithTheFlickeringLine) {
    std::string script = test::toRecording() + "wait 0.5\n";
    for (int i = 0; i < 11; ++i) script += "shot p" + std::to_string(i) + "\nwait 0.001\n";
    auto r = test::runScenario(script);
    std::set<int> aveColours;
    for (int i = 0; i < 11; ++i) {
        const Screen& s = r.shots.at(std::string("p").append(std::to_string(i)));
        EXPECT_EQ(test::cellColor(s, 28, 9, 16), 15);  // "S" always white
        aveColours.insert(test::cellColor(s, 28, 10, 16));
    }
    // "ave" runs through the counter's colours 0 ... 10 (0 cannot be seen on its black cells).
    EXPECT_EQ(aveColours, (std::set<int>{-1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The words themselves show whenever the counter's colour is not black.
    bool readable = false;
    for (int i = 0; i < 11; ++i) readable = readable || rowText(r.shots.at("p" + std::to_string(i)), 28, 16, 1, 9) == "PAUSE   S";
    EXPECT_TRUE(readable);
}

TEST(PauseMode, LeavingCoversThePauseLineBlanksTheStatusAndShowsTheKeys) {
    auto r = test::runScenario(test::recording() + "shot left\n");
    const Screen& s = r.shots.at("left");
    for (int x = 0; x < 15 * 8; ++x) EXPECT_EQ(s.pixel(x, 440), 15) << x;
    EXPECT_EQ(rowText(s, 27, 16, 1, 74),
              "p = pause, s = response, x = response, m = mark(|), f = mark(|), Esc = end");
    EXPECT_EQ(test::cellColor(s, 27, 1, 16), 9);
    EXPECT_EQ(test::cellColor(s, 27, 26, 16), 12);  // " x "
    EXPECT_EQ(test::cellColor(s, 27, 49, 16), 12);  // the red "|"
    EXPECT_EQ(test::cellColor(s, 27, 62, 16), 3);   // the black marker's "|"
}

TEST(PauseMode, TimeStandsStillWhilePausedAndTheCurveGoesOnWithoutAJump) {
    auto r = test::runScenario(test::recording() + "wait 5\ntype p\nwait 20\nshot paused\nkey enter\nwait 2.5\nshot on\n");
    EXPECT_EQ(rowText(r.shots.at("paused"), 26, 16, 12, 19), "Sek = 5 ");
    const Screen& on = r.shots.at("on");
    EXPECT_EQ(rowText(on, 26, 16, 12, 19), "Sek = 7 ");
    // 7.5 s of recording at 8.5 px a second: one unbroken curve from 90 to about 154.
    for (int x = 90; x <= 152; ++x) EXPECT_EQ(on.pixel(x, 390), 0) << x;
    EXPECT_EQ(on.pixel(157, 390), 15);
}

TEST(PauseMode, UpperCaseKeysDoNothingAndLDrawsTheTestText) {
    auto r = test::runScenario(test::toRecording() + "wait 0.5\ntype PSLX\nwait 0.5\ntype l\nwait 0.5\ntype l\n"
                                                     "wait 0.5\nshot a\nkey enter\nwait 1.5\nshot b\n");
    const Screen& a = r.shots.at("a");
    // Before any response the kit writes from (0, 0), in its starting colour 1 on white.
    EXPECT_EQ(test::textAt(a, 0, 0, 26, 16, 15), " outtext test outtext test");
    EXPECT_EQ(test::cellColor(a, 1, 3, 16, 15), 1);
    EXPECT_EQ(rowText(a, 26, 16, 12, 19), "Sek = 0 ");  // still paused after P, S, L, X
    EXPECT_EQ(rowText(r.shots.at("b"), 26, 16, 12, 19), "Sek = 1 ");
}

}  // namespace
}  // namespace skv
