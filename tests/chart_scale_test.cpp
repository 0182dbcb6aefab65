/*
 * Checks where the ticks of a chart's time scale fall and which tick families are drawn. The first
 * tests call tickPositions alone: a numerator divided by the sweep's minutes gives the step in
 * pixels, and ticks run from x 90 up to 600. The fixture then draws whole scales on a script
 * host's screen and reads single pixels back.
 */
#include "recorder/chart_scale.h"

#include <gtest/gtest.h>

#include "host/script/script_host.h"

namespace skv {
namespace {

struct Family {
    double numerator, divisorFactor;
};
constexpr Family hour{30600, 1}, halfHour{15300, 1}, quarterHour{7650, 1}, minute{510, 1}, fifteen{510, 4};

// For fifteen at 1 minute the step is 510 / (1 * 4) = 127.5, giving 90, 217.5 and so on to 600.
std::vector<Single> ticks(Family f, double minutes) { return tickPositions(f.numerator, minutes * f.divisorFactor); }

TEST(TickPositions, FollowTheRunningSingleSum) {
    const struct {
        Family family;
        double minutes;
        std::vector<Single> expected;
    } cases[] = {
        {hour, 1, {90}},
        {halfHour, 1, {90}},
        {quarterHour, 1, {90}},
        {minute, 1, {90, 600}},
        {fifteen, 1, {90, 217.5f, 345, 472.5f, 600}},
        {hour, 9, {90}},
        {quarterHour, 9, {90}},
        {hour, 60, {90, 600}},
        {halfHour, 60, {90, 345, 600}},
        {quarterHour, 60, {90, 217.5f, 345, 472.5f, 600}},
        {minute, 1.5, {90, 430}},
    };
    for (const auto& c : cases) EXPECT_EQ(ticks(c.family, c.minutes), c.expected) << c.minutes;
}

// A step of 510 / 28 would put a 29th tick at exactly 600, but the sum rounded to single passes
// it, so 28 remain. Steps of 8.5 are exact and keep their last tick: 61.
TEST(TickPositions, SevenMinutesStopBeforeSixHundred) {
    auto x = ticks(fifteen, 7);
    ASSERT_EQ(x.size(), 28u);
    EXPECT_NEAR(x.back(), 581.79, 0.005);
    EXPECT_EQ(ticks(minute, 60).size(), 61u);
    auto nine = ticks(minute, 9);
    EXPECT_NEAR(nine[1] - nine[0], 56.67, 0.01);
    EXPECT_NEAR(ticks(fifteen, 9)[1] - 90, 14.17, 0.01);
}

// The step here is about 0.153 px. One too small to change a single near 600 would keep the sum
// from ever reaching the end.
TEST(TickPositions, StayFiniteForTheLongestSweep) {
    EXPECT_EQ(ticks(halfHour, maxSweepMinutes).size(), 3334u);
}

class ChartScaleTest : public ::testing::Test {
protected:
    ChartScaleTest() : host(Script{}), p(host) {
        p.console.setScreenMode(ScreenMode::mode640x480);
        host.screen().fill(15);
        // The expected y values below, such as 403 and 10 for the start mark, belong to a pen at
        // 390.
        p.recorder.blackPen.y = 390;
    }
    bool blue(int x, int y) { return host.screen().pixel(x, y) == 1; }
    ScriptHost host;
    ProgramState p;
};

// The first stroke after x = 90 of each finer family, worked out by hand: 7650, 510 and
// 510 / 4 pixel-minutes over the sweep's minutes (30 minutes: every 255, 17 and 4.25 px,
// so x 345, 107 and 94.25, drawn at 94).
TEST_F(ChartScaleTest, DrawsStartMarkAxisAndOnlyTheFamiliesThatStandApart) {
    // The cases come in pairs on either side of a limit: the fifteens vanish between 30 and 30.5
    // minutes, the minutes between 120 and 121, the quarters between 240 and 241.
    const struct {
        double minutes;
        int quarterX, minuteX, fifteenX;
        bool quarter, minuteTicks, fifteenTicks;
    } cases[] = {{30, 345, 107, 94, true, true, true},     {30.5, 341, 107, 94, true, true, false},
                 {120, 154, 94, 91, true, true, false},    {121, 153, 94, 91, true, false, false},
                 {240, 122, 92, 91, true, false, false},   {241, 122, 92, 91, false, false, false}};
    for (const auto& c : cases) {
        host.screen().fill(15);
        p.chart.sweepMinutes = static_cast<Single>(c.minutes);
        drawChartScale(p);
        EXPECT_TRUE(blue(70, 390) && blue(88, 390) && !blue(69, 390)) << c.minutes;
        EXPECT_TRUE(blue(90, 403) && blue(90, 10) && !blue(90, 404) && !blue(90, 9)) << c.minutes;
        const int q = c.quarterX, m = c.minuteX, f = c.fifteenX;
        // Families are told apart by how far down a stroke reaches, so a longer stroke at the same
        // x does not pass for a shorter one.
        EXPECT_EQ(blue(q, 395) && blue(q, 380) && !blue(q, 400), c.quarter) << c.minutes;
        EXPECT_EQ(blue(m, 397) && !blue(m, 398), c.minuteTicks) << c.minutes;
        EXPECT_EQ(blue(f, 393) && !blue(f, 395), c.fifteenTicks) << c.minutes;
    }
}

}  // namespace
}  // namespace skv
