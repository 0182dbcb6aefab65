// Fixed-length sessions on the script host: the session is over at the pass its minutes
// of recording time put it, the chart saved then is the chart a replay draws at that
// time, and nothing after it is counted.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "logged_run.h"
#include "read_log.h"
#include "console/runtime_error.h"
#include "program/driver.h"
#include "scenario.h"
#include "screen_reader.h"
#include "readers/commands/commands.h"
#include "recorder/session_events.h"
#include "readers/rows/log_reader.h"
#include "readers/summary/summary.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

FixedSession minutes(double m) {
    FixedSession s;
    s.minutes = m;
    return s;
}

// Responses on both curves, a marker, a pause of 20 s of wall time, and after the end keys
// that would be responses, markers and a pause. The pause ends between two of the time of
// day's hundredths, where the log's milliseconds and the clock's readings part.
std::string fixedScript(double m, const std::string& sweepMinutes = "1") {
    const double seconds = m * 60;
    return test::recording(sweepMinutes) + "wait 5\ntype s\nwait 4\ntype x\nwait 3\ntype m\nwait 8\ntype p\nwait 20.005\nkey enter\n" +
           "wait " + std::to_string(seconds - 20 + 2) + "\nshot over\ntype sxmfp\nwait 1\nkey enter\nwait 1\nkey esc\n";
}

std::string padded(std::string row) {
    row.resize(78, ' ');
    return row;
}

struct Rows {
    std::vector<LogRow> before, after;  // either side of the session_over row
    std::optional<LogRow> over;
};

Rows splitAtSessionOver(const test::ReadLog& record) {
    Rows rows;
    for (const LogRow& row : record.rows) {
        if (row.event == "session_over") {
            EXPECT_FALSE(rows.over) << "a second session_over row";
            rows.over = row;
        } else {
            (rows.over ? rows.after : rows.before).push_back(row);
        }
    }
    return rows;
}

TEST(FixedSession, EndsOnItsPassSavesTheChartAReplayDrawsAndCountsNothingAfter) {
    // Minutes, the sweep's minutes, and where the pens stand then: at 1 min of 1-minute
    // sweeps the right edge; at 1.5 min half-way along the second sweep. At 30 min of
    // 10-minute sweeps, near the third one's end: the recorder's minute roll drops a
    // fraction of a second a minute, which only a replay of the same passes knows.
    const struct {
        double minutes;
        const char* text;
        const char* sweepMinutes;
        int sweep;
        int penX;  // 0: not known by hand
    } cases[] = {{1, "1", "1", 1, 600}, {1.5, "1.5", "1", 2, 345}, {30, "30", "10", 3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        test::InScratchDir dir;
        const test::LoggedRun run = test::runLogged(fixedScript(c.minutes, c.sweepMinutes), "session.csv", {}, nullptr, minutes(c.minutes));
        EXPECT_EQ(run.returnCode, 0);
        EXPECT_EQ(run.titles.at("over"), std::string("Skalventor - log: session.csv - Session over after ") + c.text +
                                             " min - chart saved as session.skv - Esc ends");
        EXPECT_EQ(run.bells, 1);
        // On the screen, where the keys' help was, and the status line at the minutes.
        const std::string minutesShown = c.minutes == 1 ? "Min = 0    Sek = 60" : c.minutes == 1.5 ? "Min = 1    Sek = 30"
                                                                                                  : "Min = 29   Sek = 60";
        EXPECT_EQ(test::rowText(run.finalScreen, 26, 16, 1, 19), minutesShown);
        EXPECT_EQ(test::rowText(run.finalScreen, 27, 16, 1, 78),
                  padded(std::string("Session over after ") + c.text + " min - chart saved as session.skv - Esc ends"));

        const test::ReadLog record = test::readLog("session.csv");
        const Rows rows = splitAtSessionOver(record);
        ASSERT_TRUE(rows.over);
        EXPECT_EQ(rows.over->detail, std::string("minutes=") + c.text + ";chart=session.skv");
        // The end is the millisecond the log's recording time reaches the minutes.
        EXPECT_EQ(rows.over->recordingS, c.minutes * 60);
        EXPECT_EQ(rows.over->sweep, c.sweep);
        if (c.penX) {
            EXPECT_EQ(rows.over->penX, c.penX);
        }
        EXPECT_LE(rows.over->penX, 600);

        // After it: the keys are logged as keys, nothing moves, no time is recorded.
        std::string keys;
        for (const LogRow& row : rows.after) {
            EXPECT_TRUE(row.event == "key" || row.event == "end") << row.event;
            EXPECT_EQ(row.recordingS, rows.over->recordingS);
            EXPECT_EQ(row.penX, rows.over->penX);
            if (row.event == "key") keys += row.detail;
        }
        EXPECT_EQ(keys, "sxmfpenter");
        ASSERT_FALSE(rows.after.empty());
        EXPECT_EQ(rows.after.back().detail, "Esc");
        LogReader reader("session.csv");
        const std::string summary = summarizeSession(reader);
        EXPECT_NE(summary.find("session over: after " + std::string(c.text) + " min of recording"), std::string::npos)
            << summary;
        EXPECT_NE(summary.find("black:\n  responses: 1\n"), std::string::npos) << summary;
        EXPECT_NE(summary.find("red:\n  responses: 1\n"), std::string::npos) << summary;

        char until[32];
        std::snprintf(until, sizeof until, "%g", c.minutes * 60);
        ASSERT_EQ(replayCommand({"session.csv", "--until", until, "--skv", "replayed.skv"}), 0);
        EXPECT_EQ(test::readBytes("replayed.skv"), test::readBytes("session.skv"));
        // Past the end the chart is the end's, and replay says so.
        std::snprintf(until, sizeof until, "%g", c.minutes * 60 + 5);
        testing::internal::CaptureStderr();
        ASSERT_EQ(replayCommand({"session.csv", "--until", until, "--skv", "past.skv"}), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string("skalventor: session.csv: --until lies past the end of the fixed-length session; the chart "
                              "is drawn as it stood at ") + numberText(c.minutes * 60) + " s\n");
        EXPECT_EQ(test::readBytes("past.skv"), test::readBytes("session.skv"));
    }
}

TEST(FixedSession, SteppingEveryPassGivesTheSameEndAndChart) {
    // The host skips quiet passes only up to the session's end: stepped 1 ms at a time,
    // the run ends on the same pass with the same chart. 1.01 min ends between two of the
    // status line's seconds, where nothing else would wake the host.
    for (const double m : {1.5, 1.01}) {
        SCOPED_TRACE(m);
        std::string logs[2];
        test::Bytes charts[2];
        for (const ScriptPacing pacing : {ScriptPacing::skipQuiet, ScriptPacing::everyPass}) {
            test::InScratchDir dir;
            const test::LoggedRun run = test::runLogged(fixedScript(m), "session.csv", {}, nullptr, minutes(m), pacing);
            ASSERT_EQ(run.returnCode, 0);
            const int i = pacing == ScriptPacing::everyPass;
            logs[i] = test::readText("session.csv");
            charts[i] = test::readBytes("session.skv");
        }
        EXPECT_EQ(logs[0], logs[1]);
        EXPECT_EQ(charts[0], charts[1]);
        const Rows rows = splitAtSessionOver(test::readLogText(logs[0]));
        ASSERT_TRUE(rows.over);
        EXPECT_EQ(rows.over->recordingS, m * 60);
    }
}

TEST(FixedSession, TheReaderTakesOnlyKeysAfterTheEnd) {
    test::InScratchDir dir;
    test::runLogged(fixedScript(1), "session.csv", {}, nullptr, minutes(1));
    const std::string log = test::readText("session.csv");
    const std::size_t over = log.find(",session_over,");
    ASSERT_NE(over, std::string::npos);
    const std::size_t key = log.find(",key,,,s,", over);
    ASSERT_NE(key, std::string::npos);
    // The s after the end as a response, and the time after it moving on: neither is a row
    // the recorder could write.
    std::string counted = log;
    counted.replace(key, 9, ",response,black,2,s,");
    std::string moved = log;
    const std::size_t lineStart = moved.rfind('\n', key) + 1;
    const std::size_t recording = moved.find(',', lineStart) + 1;
    moved.replace(recording, moved.find(',', recording) - recording, "99.000");
    for (const auto& [text, says] : {std::pair{counted, "a response after the session was over"},
                                     std::pair{moved, "the recording time moves while paused"}}) {
        std::ofstream("bad.csv", std::ios::binary) << text;
        try {
            LogReader reader("bad.csv");
            while (reader.next()) {
            }
            ADD_FAILURE() << "read without an error: " << says;
        } catch (const LogError& e) {
            EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
        }
    }
}

TEST(FixedSession, TheChartNeverReplacesAFile) {
    test::InScratchDir dir;
    std::ofstream("session.skv") << "an older chart";
    std::ofstream("session-2.skv") << "another";
    const test::LoggedRun run = test::runLogged(fixedScript(1), "session.csv", {}, nullptr, minutes(1));
    EXPECT_EQ(run.titles.at("over"),
              "Skalventor - log: session.csv - Session over after 1 min - chart saved as session-3.skv - Esc ends");
    EXPECT_EQ(test::readText("session.skv"), "an older chart");
    EXPECT_EQ(test::readText("session-2.skv"), "another");
    EXPECT_TRUE(fs::exists("session-3.skv"));
    const Rows rows = splitAtSessionOver(test::readLog("session.csv"));
    ASSERT_TRUE(rows.over);
    EXPECT_EQ(rows.over->detail, "minutes=1;chart=session-3.skv");
    // No file of the save's own is left behind.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(".")) files += entry.path().filename().string().front() == '.';
    EXPECT_EQ(files, 0);
}

TEST(FixedSession, ALongChartNameIsShortenedFromItsFrontOnTheScreen) {
    test::InScratchDir dir;
    const std::string stem = "observer-two-" + std::string(60, 'a') + "-subject-7";
    const test::LoggedRun run = test::runLogged(fixedScript(1), stem + ".csv", {}, nullptr, minutes(1));
    EXPECT_NE(run.titles.at("over").find("chart saved as " + stem + ".skv - Esc ends"), std::string::npos);
    // 53 columns of the 78 are the words around the name; its end, which tells it from
    // its neighbours, stays.
    EXPECT_EQ(test::rowText(run.finalScreen, 27, 16, 1, 78),
              "Session over after 1 min - chart saved as ...aaaaaaaa-subject-7.skv - Esc ends");
}

TEST(FixedSession, WithoutALogTheChartIsNamedAfterTheStart) {
    test::InScratchDir dir;
    ScriptHost host(parseScript(fixedScript(1)));
    EXPECT_EQ(runProgram(host, {}, minutes(1)), 0);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator("."))
        if (entry.path().extension() == ".skv") names.push_back(entry.path().filename().string());
    ASSERT_EQ(names.size(), 1u);
    // The script's clock starts at 12:00:00.
    EXPECT_TRUE(std::regex_match(names[0], std::regex("skalventor-[0-9]{8}-120000\\.skv"))) << names[0];
    EXPECT_NE(host.title().find("Session over after 1 min - chart saved as " + names[0] + " - Esc ends"),
              std::string::npos)
        << host.title();
}

TEST(FixedSession, AChartThatCannotBeSavedIsSaidSoAndTheSessionStillEnds) {
    test::InScratchDir dir;
    // Every name it may take is taken.
    std::ofstream("session.skv") << "taken";
    for (int n = 2; n <= 1000; ++n) std::ofstream("session-" + std::to_string(n) + ".skv") << "taken";
    const test::LoggedRun run = test::runLogged(fixedScript(1), "session.csv", {}, nullptr, minutes(1));
    EXPECT_EQ(run.returnCode, outputNotWrittenCode);
    EXPECT_EQ(run.titles.at("over"),
              "Skalventor - log: session.csv - Session over after 1 min - chart NOT saved (File exists) - Esc ends");
    EXPECT_EQ(test::readText("session.skv"), "taken");
    const Rows rows = splitAtSessionOver(test::readLog("session.csv"));
    ASSERT_TRUE(rows.over);
    EXPECT_EQ(rows.over->detail, "minutes=1;chart_failed=File exists");
    LogReader reader("session.csv");
    EXPECT_NE(summarizeSession(reader).find("chart not saved: File exists"), std::string::npos);
}

}  // namespace
}  // namespace skv
