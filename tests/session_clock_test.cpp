// Runs that outlast a day's clock face: a pause through the night and a sweep of thirteen
// hours across midnight, on the script host's session clock. The dates, the status line,
// the pause's length in the summary and the replay all follow the session clock.
#include <gtest/gtest.h>

#include <sstream>

#include "logged_run.h"
#include "scenario.h"
#include "screen_reader.h"
#include "session/log_reader.h"
#include "session/replay.h"
#include "session/summary.h"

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

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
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

    const SessionRecord record = readSessionLog("night.csv");
    const std::string summary = summarizeSession(record, 60);
    EXPECT_NE(summary.find("pauses: 1, 50400.000 s in all"), std::string::npos) << summary;
    const ReplayResult replay = replaySession(record);
    EXPECT_EQ(replay.penMismatches, 0) << replay.firstMismatch;
    EXPECT_TRUE(test::sameChart(replay.screen, run.finalScreen));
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
    const SessionRecord record = readSessionLog("long.csv");
    const ReplayResult replay = replaySession(record);
    EXPECT_EQ(replay.penMismatches, 0) << replay.firstMismatch;
    EXPECT_TRUE(test::sameChart(replay.screen, run.finalScreen));
}

// Keys one a pass, with the sweep ending among them: every one is a response.
TEST(SweepEnd, AKeyReadInThePassThatEndsASweepIsActedOnInTheNextSweep) {
    test::InScratchDir dir;
    std::string text = test::recording() + "wait 59.7\n";
    for (int i = 0; i < 600; ++i) text += "type s\nwait 0.001\n";
    text += "wait 1\nkey esc\n";
    const auto run = test::runLogged(text, "keys.csv");
    ASSERT_EQ(run.returnCode, 0);
    const SessionRecord record = readSessionLog("keys.csv");
    int responses = 0, sweeps = 0;
    for (const LogRow& row : record.rows) {
        responses += row.event == "response";
        sweeps += row.event == "sweep";
    }
    EXPECT_EQ(sweeps, 1);
    EXPECT_EQ(responses, 600);
    EXPECT_EQ(rowText(run.finalScreen, 26, 16, 34, 40), "s = 600");
}

}  // namespace
}  // namespace skv
