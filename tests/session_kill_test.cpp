// The program killed at random moments: the log keeps every row written before the kill
// (it is the start of the log an uncut run writes), and it replays. SIGTERM, SIGINT and
// SIGHUP end the run as Esc does, with the cause in the last row.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "child_process.h"
#include "logged_run.h"
#include "read_log.h"
#include "scenario.h"
#include "readers/rows/log_reader.h"
#include "readers/replay/replay.h"

namespace skv {
namespace {

std::string longScript() {
    std::string script = test::recording("1", "0");
    for (int i = 0; i < 3000; ++i) {
        script += "wait 0.25\ntype " + std::string(i % 3 ? "s" : "x") + "\n";
        if (i % 50 == 49) script += "type p\nwait 2\ntype l\nkey enter\n";
        if (i % 37 == 0) script += "type m\n";
    }
    return script + "key esc\n";
}

// The program on script.txt in the current directory, its errors to /dev/null.
test::ChildProcess start(const std::string& log) {
    return test::ChildProcess({SKALVENTOR_BINARY, "--headless", "--script", "script.txt", "--log", log});
}

TEST(SessionKill, AKillAtAnyMomentKeepsEveryRowWrittenBeforeIt) {
    test::InScratchDir dir;
    std::ofstream("script.txt") << longScript();
    const auto began = std::chrono::steady_clock::now();
    test::ChildProcess run = start("whole.csv");
    ASSERT_TRUE(run.started()) << run.error();
    const int status = run.wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began);
    const std::string whole = test::readText("whole.csv");
    ASSERT_TRUE(test::readLogText(whole).ended);

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> moment(1, std::max<long>(2, took.count()));
    for (int k = 0; k < 6; ++k) {
        const std::string log = "cut" + std::to_string(k) + ".csv";
        const long ms = moment(random);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", killed after " + std::to_string(ms) + " ms");
        test::ChildProcess cut = start(log);
        ASSERT_TRUE(cut.started()) << cut.error();
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        cut.signal(SIGKILL);
        cut.wait();
        const std::string text = test::readText(log);
        EXPECT_EQ(whole.substr(0, text.size()), text) << "the cut log is the start of the whole one";
        if (text.find("\r\n", text.find("\r\n") + 2) == std::string::npos) continue;  // killed before the start row
        EXPECT_FALSE(test::readLogText(text).ended && text.size() < whole.size());
        LogReader reader(log);
        const ReplayResult replay = replaySession(reader);
        EXPECT_EQ(replay.penMismatches, 0) << replay.firstMismatch;
    }
}

// A start that fails leaves nothing to signal: no pid, so never kill(-1, ...).
TEST(ChildProcess, OneThatCannotStartIsNeverSignalledNorWaitedFor) {
    test::ChildProcess child({"/nonexistent/skalventor", "--version"});
    EXPECT_FALSE(child.started());
    EXPECT_NE(child.error().find("No such file"), std::string::npos) << child.error();
    EXPECT_FALSE(child.signal(SIGKILL));
    EXPECT_EQ(child.wait(), -1);
}

// The same signal again (a second Ctrl-C, a supervisor that repeats itself), at once or a
// little later, or another one after it: the first one's orderly end runs on.
TEST(SessionKill, AnEndSignalEndsTheRunAsEscWithTheCauseLoggedHoweverOftenItComes) {
    const struct {
        std::vector<int> signals;
        int gapMs;
        const char* cause;
    } cases[] = {
        {{SIGTERM}, 0, "SIGTERM"},
        {{SIGINT}, 0, "SIGINT"},
        {{SIGHUP}, 0, "SIGHUP"},
        {{SIGTERM, SIGTERM}, 0, "SIGTERM"},
        {{SIGINT, SIGINT, SIGINT}, 2, "SIGINT"},
        {{SIGHUP, SIGTERM}, 20, "SIGHUP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cause) + " sent " + std::to_string(c.signals.size()) + " times");
        test::InScratchDir dir;
        std::ofstream("script.txt") << longScript();
        test::ChildProcess run = start("end.csv");
        ASSERT_TRUE(run.started()) << run.error();
        // Once the recording is under way.
        for (int i = 0; i < 500 && test::readText("end.csv").find(",response,") == std::string::npos; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        for (int signal : c.signals) {
            run.signal(signal);
            std::this_thread::sleep_for(std::chrono::milliseconds(c.gapMs));
        }
        const int status = run.wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << (WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status)) : "");
        const test::ReadLog record = test::readLog("end.csv");
        ASSERT_TRUE(record.ended);
        EXPECT_EQ(record.rows.back().detail, c.cause);
    }
}

// A signal while the save dialog asks for the name: the end takes temp.skv with it.
TEST(SessionKill, ASignalInTheSaveDialogLeavesNoTemporaryPicture) {
    test::InScratchDir dir;
    // Every pass stepped, so that the wait at the question lasts long enough in real time.
    std::ofstream("script.txt") << test::recording() + "wait 1\ntype s\nwait 0.5\ntype p\nwait 0.2\ntype s\nwait 36000\n";
    test::ChildProcess run(
        {SKALVENTOR_BINARY, "--headless", "--every-pass", "--script", "script.txt", "--log", "end.csv"});
    ASSERT_TRUE(run.started()) << run.error();
    for (int i = 0; i < 2500 && !std::filesystem::exists("temp.skv"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(std::filesystem::exists("temp.skv")) << "the dialog never began";
    run.signal(SIGTERM);
    const int status = run.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(std::filesystem::exists("temp.skv"));
    EXPECT_EQ(test::readLog("end.csv").rows.back().detail, "SIGTERM");
}

}  // namespace
}  // namespace skv
