// Runs that outlast a day's clock face: a pause through the night and a sweep of thirteen
// hours across midnight, on the script host's session clock. The dates, the status line,
// the pause's length in the summary and the replay all follow the session clock.
#include <gtest/gtest.h>

#include <sstream>

#include "host/devices/clock_override.h"
#include "host/devices/session_clock.h"
#include "logged_run.h"
#include "scenario.h"
#include "screen_reader.h"
#include "readers/rows/log_reader.h"
#include "readers/replay/replay.h"
#include "readers/summary/summary.h"

namespace skv {
namespace {

using test::rowText;

// The script with the step after "shot NAME" turned into a time in which no pass runs (a
// machine suspended): what a night in the pause costs nothing to run.
Script withSkip(const std::string& text, const std::string& name, long long ms) {
    Script script = parseScript(text);
    for (ScriptStep& step : script.steps)
        if (step.kind == ScriptStep::Kind::shot && step.file == name) {
            step = ScriptStep{};
            step.kind = ScriptStep::Kind::skip;
            step.waitMs = ms;
        }
    return script;
}

// The log's replay follows it and ends on the chart the run ended on.
void expectReplayGives(const std::string& file, const Screen& chart) {
    LogReader log(file);
    const ReplayResult replay = replaySession(log);
    EXPECT_EQ(replay.penMismatches, 0) << replay.firstMismatch;
    EXPECT_TRUE(test::sameChart(replay.screen, chart));
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The one place that says what a midnight is: the start's time of day plus the session's
// milliseconds, never a guess from a clock that fell back.
TEST(SessionClock, ReadingsAndWallTimesCountOnPastMidnight) {
    const SessionStart start{std::chrono::sys_days{}, (23 * 3600 + 59 * 60 + 59) * 1000LL + 995, 3600};
    const struct {
        long long sessionMs;
        long long dayHundredths;
        float clock;
        WallTime wall;
    } cases[] = {
        {0, 8'639'999, 86399.9921875f, {0, 86'399'995}},
        {4, 8'639'999, 86399.9921875f, {0, 86'399'999}},
        {5, 8'640'000, 0.0f, {1, 0}},
        {14 * 3600 * 1000LL, 13'679'999, 50399.99f, {1, 50'399'995}},
        {3 * 86'400'000LL + 15, 34'560'001, 0.01f, {4, 10}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dayHundredthsAt(start, c.sessionMs), c.dayHundredths) << c.sessionMs;
        EXPECT_EQ(clockOfReading(dayHundredthsAt(start, c.sessionMs)), c.clock) << c.sessionMs;
        EXPECT_EQ(wallTimeAt(start, c.sessionMs).daysAfterStart, c.wall.daysAfterStart) << c.sessionMs;
        EXPECT_EQ(wallTimeAt(start, c.sessionMs).msOfDay, c.wall.msOfDay) << c.sessionMs;
        EXPECT_LE(sessionMsAtHundredths(start, c.dayHundredths), c.sessionMs) << c.sessionMs;
        EXPECT_EQ(dayHundredthsAt(start, sessionMsAtHundredths(start, c.dayHundredths)), c.dayHundredths);
    }
}

TEST(SessionClock, TheTestClockVariableTakesATimeOfDayAndARate) {
    const struct {
        const char* text;
        bool valid;
        long long startMs;
        double rate;
    } cases[] = {
        {"23:59:50.00", true, 86'390'000, 1},
        {"17:59:00.25 x600", true, 64'740'250, 600},
        {"00:00:00.00 x1", true, 0, 1},
        {"24:00:00.00", false, 0, 0},
        {"12:00:00", false, 0, 0},
        {"12:00:00.00 x0.5", false, 0, 0},
        {"12:00:00.00 x20000", false, 0, 0},
        {"12:00:00.00 600", false, 0, 0},
        {"12:00:00.00 x60 y", false, 0, 0},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto parsed = parseClockOverride(c.text, &error);
        ASSERT_EQ(parsed.has_value(), c.valid) << c.text;
        if (!parsed) {
            EXPECT_NE(error.find("SKALVENTOR_CLOCK wants HH:MM:SS.CC"), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(parsed->startMsOfDay, c.startMs) << c.text;
        EXPECT_EQ(parsed->rate, c.rate) << c.text;
    }
}

TEST(SessionClock, APauseFromSixInTheEveningToEightInTheMorningKeepsDatesLengthAndReplay) {
    test::InScratchDir dir;
    // 17:59:00 start; the pause begins at 18:00:00.50 and lasts 14 h.
    const std::string text = "clock 17:59:00.00\n" + test::toRecording() + "wait 1\nkey enter\nwait 30\ntype s\n"
                             "wait 29.5\ntype p\nshot night\nkey enter\nwait 5\ntype x\nwait 1\nkey esc\n";
    const auto run = test::runLogged(withSkip(text, "night", 14 * 3600 * 1000LL), "night.csv");
    ASSERT_EQ(run.returnCode, 0);
    const std::string log = test::readText("night.csv");
    const auto rows = lines(log);
    std::string pauseRow, resumeRow;
    for (const auto& row : rows) {
        if (row.find(",pause,,,p,") != std::string::npos) pauseRow = row;
        if (row.find(",resume,") != std::string::npos) resumeRow = row;
    }
    ASSERT_FALSE(pauseRow.empty());
    ASSERT_FALSE(resumeRow.empty());
    // The morning row is dated the next day.
    EXPECT_EQ(pauseRow.substr(10, 13), "T18:00:00.500");
    EXPECT_EQ(resumeRow.substr(10, 13), "T08:00:00.500");
    EXPECT_NE(pauseRow.substr(0, 10), resumeRow.substr(0, 10));

    LogReader forSummary("night.csv");
    const std::string summary = summarizeSession(forSummary, 60'000);
    EXPECT_NE(summary.find("pauses: 1, 50400.000 s in all"), std::string::npos) << summary;
    expectReplayGives("night.csv", run.finalScreen);
}

TEST(SessionClock, ASweepOfThirteenHoursAcrossMidnightShowsItsMinutesAndReplays) {
    test::InScratchDir dir;
    // 800 minutes a sweep; 13 h 0 min 30 s recorded, from 18:00 to 07:00:30 the next day.
    const std::string text = "clock 17:59:59.00\n" + test::recording("800", "0") + "wait 20\ntype s\n"
                             "wait 46810\nshot morning\ntype x\nwait 1\nkey esc\n";
    const auto run = test::runLogged(text, "long.csv");
    ASSERT_EQ(run.returnCode, 0);
    EXPECT_EQ(rowText(run.finalScreen, 26, 16, 1, 10), "Min = 780 ");
    // The pens stand where 46831 s of an 800-minute sweep put them: 90 + 46831 * 8.5 / 800 = 587.6.
    EXPECT_EQ(run.finalScreen.pixel(587, 389), 0);
    EXPECT_EQ(run.finalScreen.pixel(589, 389), 15);
    expectReplayGives("long.csv", run.finalScreen);
}

// Keys one a pass, with the sweep ending among them: every one is a response.
TEST(SweepEnd, AKeyReadInThePassThatEndsASweepIsActedOnInTheNextSweep) {
    test::InScratchDir dir;
    std::string text = test::recording() + "wait 59.7\n";
    for (int i = 0; i < 600; ++i) text += "type s\nwait 0.001\n";
    text += "wait 1\nkey esc\n";
    const auto run = test::runLogged(text, "keys.csv");
    ASSERT_EQ(run.returnCode, 0);
    LogReader log("keys.csv");
    int responses = 0, sweeps = 0;
    while (const LogRow* row = log.next()) {
        responses += row->event == "response";
        sweeps += row->event == "sweep";
    }
    EXPECT_EQ(sweeps, 1);
    EXPECT_EQ(responses, 600);
    EXPECT_EQ(rowText(run.finalScreen, 26, 16, 34, 40), "s = 600");
}

// A marker's notes hold the program for 86 ms; set just before the minute rolls and the
// pens pass the edge (in the second sweep the roll itself takes them past it), its pass is
// the last before both. The sweep still ends where the pens passed the edge, its curves
// reach the edge, and the replay, whose notes hold nothing, draws the same chart: the case
// of every minute of a day-long log, a table of offsets.
TEST(SweepEnd, AMarkersNotesBeforeTheEdgeChangeNeitherTheSweepNorItsReplay) {
    for (const char* before : {"59.99", "59.93", "119.99", "119.97", "119.95", "119.93"}) {
        test::InScratchDir dir;
        const std::string text = test::recording() + "wait " + before + "\ntype m\nwait 0.5\ntype s\nwait 0.3\nkey esc\n";
        const auto run = test::runLogged(text, "edge.csv");
        ASSERT_EQ(run.returnCode, 0);
        const int y = before[0] == '5' ? 390 : 375;
        for (int x = 580; x <= 600; ++x) EXPECT_EQ(run.finalScreen.pixel(x, y), 0) << before << " x " << x;
        expectReplayGives("edge.csv", run.finalScreen);
    }
}

}  // namespace
}  // namespace skv
