// The program killed at random moments: the log keeps every row written before the kill
// (it is the start of the log an uncut run writes), and it replays. SIGTERM, SIGINT and
// SIGHUP end the run as Esc does, with the cause in the last row.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "logged_run.h"
#include "read_log.h"
#include "scenario.h"
#include "session/log_reader.h"
#include "session/replay.h"

extern char** environ;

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

pid_t start(const std::string& log) {
    const std::string binary = SKALVENTOR_BINARY;
    std::vector<std::string> args = {binary, "--headless", "--script", "script.txt", "--log", log};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // No pid to signal: kill(-1, ...) would reach every process the test run may signal.
    return failed == 0 ? pid : -1;
}

int finish(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

TEST(SessionKill, AKillAtAnyMomentKeepsEveryRowWrittenBeforeIt) {
    test::InScratchDir dir;
    std::ofstream("script.txt") << longScript();
    const auto began = std::chrono::steady_clock::now();
    const pid_t wholePid = start("whole.csv");
    ASSERT_GT(wholePid, 0) << "cannot start " << SKALVENTOR_BINARY;
    const int status = finish(wholePid);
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
        const pid_t pid = start(log);
        ASSERT_GT(pid, 0) << "cannot start " << SKALVENTOR_BINARY;
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        kill(pid, SIGKILL);
        finish(pid);
        const std::string cut = test::readText(log);
        EXPECT_EQ(whole.substr(0, cut.size()), cut) << "the cut log is the start of the whole one";
        if (cut.find("\r\n", cut.find("\r\n") + 2) == std::string::npos) continue;  // killed before the start row
        EXPECT_FALSE(test::readLogText(cut).ended && cut.size() < whole.size());
        LogReader reader(log);
        const ReplayResult replay = replaySession(reader);
        EXPECT_EQ(replay.penMismatches, 0) << replay.firstMismatch;
    }
}

TEST(SessionKill, AnEndSignalEndsTheRunAsEscWithTheCauseLogged) {
    const struct {
        int signal;
        const char* cause;
    } cases[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
    for (const auto& c : cases) {
        test::InScratchDir dir;
        std::ofstream("script.txt") << longScript();
        const pid_t pid = start("end.csv");
        ASSERT_GT(pid, 0) << "cannot start " << SKALVENTOR_BINARY;
        // Once the recording is under way.
        for (int i = 0; i < 500 && test::readText("end.csv").find(",response,") == std::string::npos; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        kill(pid, c.signal);
        const int status = finish(pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.cause;
        const test::ReadLog record = test::readLog("end.csv");
        ASSERT_TRUE(record.ended) << c.cause;
        EXPECT_EQ(record.rows.back().detail, c.cause);
    }
}

}  // namespace
}  // namespace skv
