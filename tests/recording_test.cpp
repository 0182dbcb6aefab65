// The recording as a person sees it: status line, curves, labels, marks and sweeps.
#include <gtest/gtest.h>

#include "host/script/script_host.h"
#include "state/program_state.h"
#include "recorder/recording_loop.h"
#include "recorder/recording_pacing.h"
#include "recorder/recording_time.h"
#include "scenario.h"
#include "screen_reader.h"

namespace skv {
namespace {

using test::recording;
using test::runScenario;

std::string statusLine(const Screen& s) { return test::rowText(s, 26, 16, 1, 74); }

// Row 26 is rewritten item by item; columns between the items keep the chart's white.
void expectStatus(const Screen& s, const std::string& minutes, const std::string& seconds,
                  const std::string& counts, const std::string& sweep) {
    std::string row = statusLine(s);
    EXPECT_EQ(row.substr(0, 5 + minutes.size()), "Min =" + minutes) << row;
    EXPECT_EQ(row.substr(11, 5 + seconds.size()), "Sek =" + seconds) << row;
    EXPECT_EQ(row.substr(22, counts.size()), counts) << row;
    EXPECT_EQ(row.substr(52, sweep.size()), sweep) << row;
}

TEST(Recording, FirstPassShowsZeroesAndWaitsInThePause) {
    auto r = runScenario(test::toRecording() + "wait 5\nshot paused\n");
    const Screen& s = r.shots.at("paused");
    expectStatus(s, " 0 ", " 0 ", "Responser: s = 0 x = 0 ", "X akse = 1 minute(s).");
    EXPECT_EQ(s.pixel(91, 390), 15);  // the pens have not moved
    EXPECT_EQ(r.returnCode, 0);
}

TEST(Recording, StatusLineCountsTimeAndResponses) {
    auto r = runScenario(recording() + "wait 2.5\ntype s\nwait 0.5\ntype x\ntype +\nwait 0.2\nshot a\n"
                                       "wait 60\nshot b\n");
    expectStatus(r.shots.at("a"), " 0 ", " 3 ", "Responser: s = 1 x = 2 ", "X akse = 1 minute(s).");
    expectStatus(r.shots.at("b"), " 1 ", " 3 ", "Responser: s = 1 x = 2 ", "X akse = 1 minute(s).");
}

// The status line's minutes and seconds, from the recording time in the clock's hundredths.
TEST(StatusTime, AMinuteIsDoneOnlyOnceItIsExceeded) {
    const struct {
        double seconds;
        std::int64_t minutes, shownSeconds;
    } cases[] = {
        {0, 0, 0},       {-0.5, 0, 0},       {0.994, 0, 0},      {0.996, 0, 1},        {59.99, 0, 59},
        {60.00, 0, 60},  {60.004, 0, 60},    {60.01, 1, 0},      {119.99, 1, 59},      {120, 1, 60},
        {120.01, 2, 0},  {3600, 59, 60},     {3600.5, 60, 0},    {86400.0 * 3, 4319, 60},
    };
    for (const auto& c : cases)
        EXPECT_EQ(statusTime(c.seconds), (StatusTime{c.minutes, c.shownSeconds})) << c.seconds;
}

// Whatever the sweep length, across sweep ends and a pause, the status line shows the
// time recorded, with no digit left over from a longer number.
class StatusLineTime : public ::testing::TestWithParam<const char*> {};

TEST_P(StatusLineTime, ShowsTheTrueRecordingTimeForAnySweepLength) {
    auto r = runScenario(recording(GetParam()) + "wait 99.5\nshot a\ntype p\nwait 7\nkey enter\nwait 51\nshot b\n"
                                                 "wait 50\nshot c\n");
    const struct {
        const char* shot;
        const char* minutes;
        const char* seconds;
    } expected[] = {{"a", "Min = 1 ", "Sek = 39 "}, {"b", "Min = 2 ", "Sek = 30 "}, {"c", "Min = 3 ", "Sek = 20 "}};
    for (const auto& e : expected) {
        const std::string row = statusLine(r.shots.at(e.shot));
        EXPECT_EQ(row.substr(0, 8), e.minutes) << e.shot << ": " << row;
        EXPECT_EQ(row.substr(11, 11), e.seconds + std::string(2, ' ')) << e.shot << ": " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(SweepMinutes, StatusLineTime, ::testing::Values("1", "1.5", "2.5", "1.99"));

TEST(Recording, AResponseStepsItsCurveAndRedrawsBothLabels) {
    auto r = runScenario(recording("1", "2") + "wait 2.5\ntype s\nwait 0.5\nshot a\n");
    const Screen& s = r.shots.at("a");
    // 2.5 s at 8.5 px a second: the step stands near x = 111, from 390 up to 387.
    int step = 0;
    for (int x = 100; x < 130 && !step; ++x)
        if (s.pixel(x, 388) == 0) step = x;
    EXPECT_NEAR(step, 111, 1);
    EXPECT_EQ(s.pixel(step, 386), 15);
    EXPECT_EQ(s.pixel(100, 390), 0);         // black covers red where the curves meet
    EXPECT_EQ(s.pixel(step + 3, 387), 0);    // the black curve goes on 3 px higher
    EXPECT_EQ(s.pixel(step + 3, 390), 12);   // the red one where it was
    // Both labels are drawn, each at its own pen: black " 1" at 387, red " 0" at 390.
    int black = 0, red = 0;
    for (int y = 387; y < 400; ++y)
        for (int x = 0; x < 64; ++x) {
            black += s.pixel(x, y) == 0;
            red += s.pixel(x, y) == 4;
        }
    EXPECT_GT(black, 10);
    EXPECT_GT(red, 10);
    EXPECT_EQ(s.pixel(9, 386), 15);
}

TEST(Recording, LabelsAnchorAtThePensAndGrowWithTheCount) {
    auto r = runScenario(recording() + "wait 1\ntype sssssssss\nwait 0.1\nshot nine\ntype s\nwait 0.1\nshot ten\n"
                                       "type xxxxxx\nwait 0.1\nshot red\n");
    EXPECT_EQ(test::textAt(r.shots.at("nine"), 1, 381, 2, 16, 15), " 9");
    const Screen& ten = r.shots.at("ten");
    EXPECT_EQ(test::textAt(ten, 1, 380, 3, 16, 15), " 10");
    // The tenth response leaves the blue mark at the pen's new height.
    for (int x = 80; x <= 88; ++x) EXPECT_EQ(ten.pixel(x, 380), 1) << x;
    EXPECT_EQ(ten.pixel(79, 380), 15);
    EXPECT_EQ(ten.pixel(84, 381), 15);
    const Screen& red = r.shots.at("red");
    EXPECT_EQ(test::textAt(red, 40, 384, 2, 16, 15), " 6");
    EXPECT_EQ(test::textAt(red, 1, 380, 3, 16, 15), " 10");
}

TEST(Recording, MarkersDrawStrokesAndChangeNoCount) {
    auto r = runScenario(recording() + "wait 2\ntype m\nwait 2\ntype f\nwait 0.5\nshot a\n");
    const Screen& s = r.shots.at("a");
    // m at 2 s (x = 107) in red 4, f at about 4.1 s (x = 125) in black, 10 px above the pens.
    for (int y = 380; y < 390; ++y) EXPECT_EQ(s.pixel(107, y), 4) << y;
    EXPECT_EQ(s.pixel(107, 379), 15);
    int fx = 0;
    for (int x = 108; x < 140 && !fx; ++x)
        if (s.pixel(x, 382) == 0) fx = x;
    EXPECT_NEAR(fx, 125, 1);
    EXPECT_EQ(s.pixel(fx, 380), 0);
    expectStatus(s, " 0 ", " 4 ", "Responser: s = 0 x = 0 ", "X akse");
}

TEST(Recording, UpperCaseAndUnknownKeysDoNothing) {
    auto r = runScenario(recording() + "wait 1\ntype SXMFP q\nkey up f1\nwait 0.5\nshot a\n");
    expectStatus(r.shots.at("a"), " 0 ", " 1 ", "Responser: s = 0 x = 0 ", "X akse");
    EXPECT_EQ(r.shots.at("a").pixel(98, 390), 0);  // still recording: the curve goes on
}

TEST(Recording, ABurstOfKeysInOnePassIsAllRecorded) {
    std::string burst;
    for (int i = 0; i < 25; ++i) burst += "sx";
    auto r = runScenario(recording("1", "-1") + "wait 1\ntype " + burst + "\nwait 0.5\nshot a\n");
    expectStatus(r.shots.at("a"), " 0 ", " 1 ", "Responser: s = 25 x = 25 ", "X akse");
}

TEST(Recording, ASweepEndRestartsBothPensFifteenPixelsHigherOverTheOldChart) {
    auto r = runScenario(recording() + "wait 30\ntype s\nwait 31\nshot a\n");
    const Screen& s = r.shots.at("a");
    // The old sweep stays: its curve at 390 / 389 and its start mark.
    EXPECT_EQ(s.pixel(200, 390), 0);
    EXPECT_EQ(s.pixel(500, 389), 0);
    EXPECT_EQ(s.pixel(75, 390), 1);
    // The new one: start mark, axis and curve 15 px higher; the black pen is at 374.
    EXPECT_EQ(s.pixel(75, 374), 1);
    EXPECT_EQ(s.pixel(90, 374 + 13), 1);
    EXPECT_EQ(s.pixel(92, 374), 0);
    EXPECT_EQ(s.pixel(92, 375), 12);  // the red pen, 15 px above its 390
    // 61 s recorded: the time the sweep end took to be noticed is still recording time.
    expectStatus(s, " 1 ", " 1 ", "Responser: s = 1 x = 0 ", "X akse");
}

TEST(Recording, ARunAcrossMidnightGoesOnWithoutAJump) {
    auto r = runScenario("clock 23:59:50.00\n" + recording() + "wait 20\nshot a\n");
    const Screen& s = r.shots.at("a");
    // 20 s at 8.5 px a second: the pen stands near x = 260, the chart has not restarted.
    EXPECT_EQ(s.pixel(255, 390), 0);
    EXPECT_EQ(s.pixel(275, 390), 15);
    EXPECT_EQ(s.pixel(75, 375), 15);
    expectStatus(s, " 0 ", " 20 ", "Responser: s = 0 x = 0 ", "X akse");
}


}  // namespace
}  // namespace skv

namespace skv {
namespace {

// Far past the 16-bit limits of the old fields: a 1000-minute sweep in its 700th minute,
// counts above 32767. Nothing overflows and the status line shows the values as they are.
TEST(RecordingPass, LongSweepsAndLargeCountsStayExact) {
    ScriptHost host(parseScript("wait 10\n"));
    ProgramState p(host);
    p.console.setScreenMode(ScreenMode::mode640x480);
    p.chart.sweepMinutes = 1000;
    startRecording(p);
    p.recorder.firstPassDone = true;
    p.recorder.sweepMinute = 700;
    p.recorder.recordedHundredths = (40000 * 60 + 30) * 100;
    p.recorder.blackPen.responseCount = 40000;
    p.recorder.clockBase = p.keyboard.readClock();
    p.recorder.entryReading = p.recorder.lastReading = p.keyboard.readHundredths();
    RecordingPacing pacing;
    EXPECT_FALSE(recordingPass(p, pacing).has_value());
    EXPECT_NEAR(p.recorder.targetX, 700 * 60 * 8.5 / 1000 + 90, 0.01);
    EXPECT_EQ(p.recorder.penX, 447);
    EXPECT_EQ(test::rowText(host.screen(), 26, 16, 1, 12), "Min = 40000S");  // "Sek" starts at 12
    EXPECT_EQ(test::rowText(host.screen(), 26, 16, 23, 46), "Responser: s = 40000 x =");
}

}  // namespace
}  // namespace skv
