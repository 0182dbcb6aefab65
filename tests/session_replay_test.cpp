// A recording and its replay: the replay of a headless run's log to the moment of a save
// gives the saved picture byte for byte, and to the last event the chart at the end.
#include <gtest/gtest.h>

#include <fstream>

#include "logged_run.h"
#include "read_log.h"
#include "pause/save_dialog.h"
#include "scenario.h"
#include "readers/rows/log_reader.h"
#include "readers/commands/commands.h"
#include "readers/replay/replay.h"

namespace skv {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::runLogged;

// Pause, save under `name` (answering Y), back to the pause, resume.
std::string saveAs(const std::string& name) {
    return "type p\nwait 0.3\ntype s\nwait 0.5\ntype " + name + "\nkey enter\nwait 0.2\nkey enter\nwait 0.2\n"
           "key enter\nwait 0.3\nkey enter\n";
}

struct ReplayCase {
    const char* name;
    const char* clock;
    const char* minutes;
    const char* yStep;
    // Responses on both curves, markers, a pause with a test text and a sweep end
    // before the save; more afterwards.
    std::string before, after;
};

const ReplayCase replayCases[] = {
    {"one-minute", "12:00:00.00", "1", "0",
     "wait 1.3\ntype s\nwait 0.7\ntype xx+\ntype m\nwait 5\ntype sssssssssss\ntype f\nwait 2\ntype p\nwait 2\n"
     "type l\nkey enter\nwait 55\ntype sx\nwait 0.004\ntype s\n",
     "wait 3\ntype xs\n"},
    {"one-and-a-half", "08:15:42.37", "1.5", "2",
     "wait 0.5\ntype xsxsxsxsxsxs\nwait 30.25\ntype m\ntype f\nwait 40\ntype p\nwait 1\nkey enter\nwait 25\n"
     "type +++\nwait 10.5\ntype s\n",
     "wait 1\ntype m\n"},
    {"ten-minutes", "17:00:00.50", "10", "5",
     "wait 2\ntype s\nwait 200\ntype x\ntype f\nwait 100\ntype p\nwait 5\ntype l\ntype l\nkey enter\nwait 305\n"
     "type sxsx\n",
     "wait 1\ntype s\n"},
    {"across-midnight", "23:59:10.00", "1", "0",
     "wait 5\ntype sx\nwait 40\ntype m\ntype s\nwait 30\ntype x\ntype p\nwait 3\nkey enter\nwait 2\ntype s\n",
     "wait 2\ntype x\n"},
    // A key typed during a marker's notes just before the edge: the pass that takes it
    // finds the sweep over, as a window's late pass does; the replay reads it in the new sweep.
    {"key-after-a-marker-at-the-edge", "12:00:00.00", "1", "0",
     "wait 60.04\ntype m\nwait 0.03\ntype s\nwait 2\ntype x\n", "wait 1\ntype s\n"},
};

void PrintTo(const ReplayCase& c, std::ostream* out) { *out << c.name; }

class ReplayTable : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ReplayTable, TheReplayToTheSaveGivesTheSavedPictureAndToTheEndTheLastChart) {
    const ReplayCase& c = GetParam();
    test::InScratchDir dir;
    const std::string script = std::string("clock ") + c.clock + "\n" + test::recording(c.minutes, c.yStep) + c.before +
                               saveAs("chart") + c.after + "key esc\n";
    const test::LoggedRun run = runLogged(script, "session.csv");
    ASSERT_EQ(run.returnCode, 0);
    const test::ReadLog record = test::readLog("session.csv");
    ASSERT_TRUE(record.ended);
    EXPECT_EQ(record.rows.back().detail, "Esc");

    const LogRow* save = nullptr;
    int sweeps = 0;
    for (const LogRow& row : record.rows) {
        if (row.event == "save") save = &row;
        sweeps += row.event == "sweep";
    }
    ASSERT_NE(save, nullptr);
    EXPECT_GE(sweeps, 1) << "each script crosses a sweep end";

    fs::remove("temp.skv");  // the live save's; the replay must not write one
    ReplayOutput toSave;
    toSave.skv = "replayed.skv";
    LogReader toTheSave("session.csv");
    const ReplayResult atSave = replaySession(toTheSave, save->recordingS, toSave);
    EXPECT_EQ(atSave.penMismatches, 0) << atSave.firstMismatch;
    EXPECT_TRUE(atSave.writeFailure.empty());
    EXPECT_EQ(readBytes("replayed.skv"), readBytes("chart.skv"));

    // To the last event: the chart region as the run left it.
    LogReader toTheEnd("session.csv");
    const ReplayResult atEnd = replaySession(toTheEnd);
    EXPECT_EQ(atEnd.penMismatches, 0) << atEnd.firstMismatch;
    for (int y = 0; y <= savedChartBottom; ++y)
        for (int x = 0; x < screenWidth; ++x)
            ASSERT_EQ(atEnd.screen.pixel(x, y), run.finalScreen.pixel(x, y)) << x << "," << y;
    EXPECT_FALSE(fs::exists("temp.skv")) << "a replay writes nothing but its picture";
}

INSTANTIATE_TEST_SUITE_P(Sessions, ReplayTable, ::testing::ValuesIn(replayCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == '-') ch = '_';
                             return n;
                         });

// A log that ends at a sweep's end, as one cut by a kill or a power failure there: the sweep
// is logged by the pass after the one that took the pens past the edge, which no key made, so
// the replay runs on to it and gives it again.
TEST(ReplayOfACutLog, ALogEndingAtASweepEndReplaysThatSweep) {
    for (const char* minutes : {"1", "1.5"}) {
        SCOPED_TRACE(std::string(minutes) + "-minute sweeps");
        test::InScratchDir dir;
        const std::string script = "clock 12:00:00.00\n" + test::recording(minutes, "0") +
                                   "wait 0.25\ntype s\nwait 100\ntype x\nwait 100\ntype s\nkey esc\n";
        ASSERT_EQ(runLogged(script, "session.csv").returnCode, 0);
        const std::string whole = test::readText("session.csv");
        int sweeps = 0;
        for (std::size_t at = whole.find(",sweep,,"); at != std::string::npos; at = whole.find(",sweep,,", at + 1)) {
            ++sweeps;
            std::ofstream("cut.csv", std::ios::binary) << whole.substr(0, whole.find("\r\n", at) + 2);
            LogReader cut("cut.csv");
            const ReplayResult replay = replaySession(cut);
            EXPECT_EQ(replay.penMismatches, 0) << "cut after sweep " << sweeps << ": " << replay.firstMismatch;
        }
        EXPECT_GE(sweeps, 2);
    }
}

// Past a thousand seconds the time the chart stood at is still told to the millisecond,
// as the log has it (a float printed with six digits would say 1234.76).
TEST(ReplayOfACutLog, TheTimeTheChartStoodAtIsToldToTheMillisecond) {
    test::InScratchDir dir;
    const std::string script =
        "clock 12:00:00.00\n" + test::recording("1", "0") + "wait 0.25\ntype s\nwait 1234.503\ntype s\nkey esc\n";
    ASSERT_EQ(runLogged(script, "session.csv").returnCode, 0);
    const std::string whole = test::readText("session.csv");
    const std::size_t lastRow = whole.rfind("\r\n", whole.size() - 3) + 2;
    const std::string recordingS = whole.substr(whole.find(',', lastRow) + 1, 8);  // "1234.XYZ"
    ASSERT_EQ(recordingS.size(), 8u);
    ASSERT_NE(recordingS.back(), '0') << "the case needs three decimals: " << recordingS;
    testing::internal::CaptureStderr();
    EXPECT_EQ(replayCommand({"session.csv", "--until", "5000", "--png", "out.png"}), 0);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("as it stood at " + recordingS + " s\n"), std::string::npos) << told;
}

}  // namespace
}  // namespace skv
