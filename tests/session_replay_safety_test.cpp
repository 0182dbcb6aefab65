// A log is outside input: a crafted one is refused with its line, never makes the replay
// write a file but its own output or run past the log's own events, and a replay that
// cannot match its log says which field differs and ends with its own status.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>
#include <set>
#include <sstream>

#include "logged_run.h"
#include "scenario.h"
#include "screen_reader.h"
#include "readers/commands/commands.h"
#include "readers/rows/log_reader.h"
#include "readers/replay/replay.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line + "\n");
    return out;
}

std::string joined(const std::vector<std::string>& rows) {
    std::string out;
    for (const auto& r : rows) out += r;
    return out;
}

// The index of the first row holding `text`.
std::size_t rowWith(const std::vector<std::string>& rows, const std::string& text) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].find(text) != std::string::npos) return i;
    ADD_FAILURE() << "no row with " << text;
    return 0;
}

// A field of a CSV row without quotes, replaced.
std::string withField(std::string row, int field, const std::string& value) {
    std::size_t begin = 0;
    for (int i = 0; i < field; ++i) begin = row.find(',', begin) + 1;
    const std::size_t end = std::min(row.find(',', begin), row.find('\r', begin));
    return row.replace(begin, end - begin, value);
}

std::set<std::string> filesIn(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

// A recording with responses on both curves, a marker and a pause, ended with Esc.
std::vector<std::string> recordedLog() {
    const auto run = test::runLogged(test::recording() + "wait 1\ntype s\nwait 0.5\ntype x\nwait 0.2\ntype m\n"
                                     "wait 1\ntype p\nwait 2\nkey enter\nwait 1\ntype s\nwait 0.5\nkey esc\n",
                                     "live.csv");
    EXPECT_EQ(run.returnCode, 0);
    return lines(test::readText("live.csv"));
}

struct CraftedLog {
    const char* name;
    std::vector<std::string> (*craft)(std::vector<std::string>);
    const char* message;  // what the refusal says, after its line number
};

const CraftedLog craftedLogs[] = {
    // The attack: a response while paused, then keys that would name a file.
    {"response while paused",
     [](std::vector<std::string> rows) {
         const std::size_t pause = rowWith(rows, ",pause,,,p,");
         rows.erase(rows.begin() + static_cast<long>(rowWith(rows, ",response,black,2,")));
         std::string response = withField(withField(rows[pause], 3, "response"), 4, "black");
         rows.insert(rows.begin() + static_cast<long>(pause) + 1, withField(withField(response, 5, "2"), 6, "s"));
         for (const char* key : {"../evil", "enter", "Y", "enter"}) {
             std::string row = withField(rows[pause], 3, "key");
             rows.insert(rows.begin() + static_cast<long>(pause) + 2, withField(row, 6, key));
         }
         return rows;
     },
     "a response while paused"},
    // Hours of clock while the recording time stands still.
    {"clock jumps while recording",
     [](std::vector<std::string> rows) {
         const std::size_t i = rowWith(rows, ",response,red,1,");
         const std::string ms = rows[i].substr(rows[i].rfind(',') + 1);
         rows[i] = withField(rows[i], 12, std::to_string(std::stoll(ms) + 3 * 3600 * 1000LL));
         return rows;
     },
     "disagree"},
    // Clocks that agree on a recording longer than anyone records: refused, not hours of work.
    {"thirty years of recording",
     [](std::vector<std::string> rows) {
         // 10950 days on: the same time of day.
         std::string& end = rows.back();
         const std::string ms = end.substr(end.rfind(',') + 1);
         const double recorded = std::stod(end.substr(end.find(',') + 1)) + 946080000;
         char text[32];
         std::snprintf(text, sizeof text, "%.3f", recorded);
         end = withField(withField(end, 1, text), 12, std::to_string(std::stoll(ms) + 946080000000LL));
         return rows;
     },
     "the recording time passes 31 days"},
    {"session clock goes back",
     [](std::vector<std::string> rows) {
         const std::size_t i = rowWith(rows, ",marker,");
         const std::string before = rows[i - 1].substr(rows[i - 1].rfind(',') + 1);
         rows[i] = withField(rows[i], 12, std::to_string(std::stoll(before) - 100));
         return rows;
     },
     "the session clock goes back"},
};

void PrintTo(const CraftedLog& c, std::ostream* out) { *out << c.name; }

class CraftedLogTable : public ::testing::TestWithParam<CraftedLog> {};

TEST_P(CraftedLogTable, IsRefusedWithItsLineAndWritesNothing) {
    test::InScratchDir dir;
    const std::string text = joined(GetParam().craft(recordedLog()));
    fs::remove("live.csv");
    std::ofstream("crafted.csv", std::ios::binary) << text;
    testing::internal::CaptureStderr();
    const int status = replayCommand({"crafted.csv", "--skv", "out.skv"});
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1) << told;
    EXPECT_TRUE(std::regex_search(told, std::regex("line [0-9]+: .*" + std::string(GetParam().message)))) << told;
    EXPECT_EQ(filesIn(dir.path()), (std::set<std::string>{"crafted.csv"}));
}

INSTANTIATE_TEST_SUITE_P(Replay, CraftedLogTable, ::testing::ValuesIn(craftedLogs),
                         [](const auto& info) { return std::regex_replace(info.param.name, std::regex(" "), "_"); });

// Keys typed in the pause that would open the save dialog and name a file there are
// keys the replay leaves out: it draws the chart and writes only what it was asked for.
TEST(ReplaySafety, KeysOfTheSaveDialogInTheLogOpenNoDialog) {
    test::InScratchDir dir;
    std::vector<std::string> rows = recordedLog();
    fs::remove("live.csv");
    const std::size_t pause = rowWith(rows, ",pause,,,p,");
    for (const char* key : {"enter", "Y", "enter", "l", "i", "v", "e", "/", ".", ".", "s"}) {
        std::string row = withField(rows[pause], 3, "key");
        rows.insert(rows.begin() + static_cast<long>(pause) + 1, withField(row, 6, key));
    }
    std::ofstream("keys.csv", std::ios::binary) << joined(rows);
    testing::internal::CaptureStderr();
    const int status = replayCommand({"keys.csv", "--png", "out.png"});
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0) << told;
    EXPECT_EQ(told.find("file(s)"), std::string::npos) << told;
    EXPECT_EQ(filesIn(dir.path()), (std::set<std::string>{"keys.csv", "out.png"}));
    EXPECT_FALSE(fs::exists(dir.path().parent_path() / "evil.skv"));
}

// A log without its end row, as after kill -9: a time past its last event is the last event.
TEST(ReplaySafety, UntilPastTheLastEventStandsAtIt) {
    test::InScratchDir dir;
    std::vector<std::string> rows = recordedLog();
    rows.pop_back();
    std::ofstream("killed.csv", std::ios::binary) << joined(rows);
    LogReader whole("killed.csv");
    const ReplayResult atEnd = replaySession(whole);
    EXPECT_FALSE(atEnd.untilClamped);
    const double last = std::stod(rows.back().substr(rows.back().find(',') + 1));  // its recording_s
    EXPECT_EQ(atEnd.until, last);
    for (double until : {1e9, 1e300, std::numeric_limits<double>::infinity()}) {
        LogReader log("killed.csv");
        const ReplayResult r = replaySession(log, until);
        EXPECT_TRUE(r.untilClamped) << until;
        EXPECT_EQ(r.until, last) << until;
        EXPECT_TRUE(test::sameChart(r.screen, atEnd.screen)) << until;
    }
    LogReader log("killed.csv");
    EXPECT_THROW(replaySession(log, std::numeric_limits<double>::quiet_NaN()), LogError);
    testing::internal::CaptureStderr();
    for (const char* until : {"nan", "inf", "-1", "1e300"})
        EXPECT_EQ(replayCommand({"killed.csv", "--until", until, "--png", "out.png"}), 2) << until;
    EXPECT_EQ(replayCommand({"killed.csv", "--until", "1000000000", "--png", "out.png"}), 0);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("--until lies past the last event"), std::string::npos) << told;
}

// A pen the replay cannot put where the log has it: the field and both values are named
// (never two equal numbers), and the status says the chart is not the one recorded.
TEST(ReplaySafety, APenThatDisagreesWithTheLogIsNamedAndEndsWithItsOwnStatus) {
    test::InScratchDir dir;
    std::vector<std::string> rows = recordedLog();
    const std::size_t i = rowWith(rows, ",response,red,1,");
    rows[i] = withField(rows[i], 8, "300");
    std::ofstream("moved.csv", std::ios::binary) << joined(rows);
    testing::internal::CaptureStderr();
    const int status = replayCommand({"moved.csv", "--png", "out.png"});
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, replayMismatchStatus) << told;
    EXPECT_TRUE(std::regex_search(told, std::regex("line " + std::to_string(i + 1) +
                                                   " \\(response\\): pen_x is 300 in the log, [0-9]+ in the replay")))
        << told;
}

// A log of 1.1 has no session_ms column: its rows' wall times stand in, and a log whose
// clocks agree replays as it did.
TEST(ReplaySafety, ALogWithoutTheSessionClockReplaysFromItsWallTimes) {
    test::InScratchDir dir;
    std::vector<std::string> rows = recordedLog();
    LogReader live("live.csv");
    const ReplayResult current = replaySession(live);
    // As 1.1 wrote it: no session_ms, the clock the time of day to the millisecond (the
    // scenario's clock starts at 12:00).
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::string& row = rows[i];
        const std::size_t last = row.rfind(',');
        const long long ms = i == 0 ? 0 : std::stoll(row.substr(last + 1));
        row.erase(last, row.find('\r') - last);
        if (i == 0) continue;
        char clock[32];
        std::snprintf(clock, sizeof clock, "%.3f", 43200 + ms / 1000.0);
        row = withField(row, 7, clock);
    }
    std::ofstream("old.csv", std::ios::binary) << joined(rows);
    LogReader log("old.csv");
    ASSERT_FALSE(log.hasSessionMs());
    const ReplayResult old = replaySession(log);
    EXPECT_EQ(old.penMismatches, 0) << old.firstMismatch;
    EXPECT_TRUE(test::sameChart(old.screen, current.screen));
}

}  // namespace
}  // namespace skv
