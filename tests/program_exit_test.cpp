// The program as a lab wrapper runs it: the built binary on a script, its return code and
// its standard error.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "scenario.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

struct Exit {
    bool signalled = false;
    int status = -1;  // the return code, or the signal's number
    std::string standardError;
};

enum class ErrorStream { captured, closedPipe };

class ProgramExitTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("skv-exit-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the binary headless on `script` in the test's directory.
    Exit run(const std::string& script, ErrorStream errors = ErrorStream::captured) {
        std::ofstream(dir / "run.script") << script;
        return runWith({"--headless", "--script", "run.script"}, {}, errors);
    }

    // Runs the binary with `args` in the test's directory.
    Exit runWith(const std::vector<std::string>& args, const std::vector<std::string>& environment,
                 ErrorStream errors = ErrorStream::captured) {
        int pipeFds[2];
        if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "no pipe";
            return {};
        }
        std::vector<std::string> command = {SKALVENTOR_BINARY};
        command.insert(command.end(), args.begin(), args.end());
        test::ChildProcess child(command, {.directory = dir, .errors = pipeFds[1], .environment = environment});
        ::close(pipeFds[1]);
        Exit exit;
        if (!child.started()) {
            ::close(pipeFds[0]);
            ADD_FAILURE() << child.error();
            return exit;
        }
        if (errors == ErrorStream::closedPipe) {
            ::close(pipeFds[0]);  // every later write to standard error finds no reader
        } else {
            char buffer[4096];
            ssize_t n;
            while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) exit.standardError.append(buffer, n);
            ::close(pipeFds[0]);
        }
        const int status = child.wait();
        exit.signalled = WIFSIGNALED(status);
        exit.status = exit.signalled ? WTERMSIG(status) : WEXITSTATUS(status);
        return exit;
    }

    fs::path dir;
};

TEST_F(ProgramExitTest, ARunTimeErrorEndsWithItsCodeAndItsTextOnStandardError) {
    // The script ends while the minutes question waits for its answer.
    const Exit e = run("key enter\nkey space\n");
    EXPECT_FALSE(e.signalled);
    EXPECT_EQ(e.status, 62);
    EXPECT_NE(e.standardError.find("Input past end of file in module SKALVENT"), std::string::npos)
        << e.standardError;
}

// What SDL said of each display it tried stays in the message: the one clue when a
// display that is there turns the program away.
TEST_F(ProgramExitTest, WithoutAReachableDisplayTheWindowFailsWithSdlsOwnReasons) {
    const Exit e = runWith({"--mute"}, {"DISPLAY=:9999", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
    EXPECT_EQ(e.status, 1);
    EXPECT_NE(e.standardError.find("skalventor: cannot open a window: no display found (DISPLAY :9999 cannot be "
                                   "reached; SDL: x11: "),
              std::string::npos)
        << e.standardError;
}

// A run that could not write a file it was asked for ends as one that failed, after the
// rest was done, and says which file and why.
TEST_F(ProgramExitTest, AFileThatCouldNotBeWrittenEndsTheRunWithStatus3) {
    std::ofstream(dir / "run.script") << test::recording() + "wait 1\ntype s\nwait 0.5\nkey esc\n";
    std::ofstream(dir / "shot.script") << test::recording() + "wait 1\nshot nodir/a.png\nshot b.png\nkey esc\n";
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string told;
    } cases[] = {
        {"sound to a full disk", {"--headless", "--script", "run.script", "--wav", "/dev/full"},
         "skalventor: cannot write the sound file /dev/full: No space left on device\n"},
        {"a shot into a missing folder", {"--headless", "--script", "shot.script"},
         "skalventor: cannot write the screenshot nodir/a.png: No such file or directory\n"},
        {"a log that could only be rescued", {"--headless", "--script", "run.script", "--log", "nodir/x.csv"},
         "skalventor: the session log nodir/x.csv could not be written; its unwritten rows are in " +
             (dir / "home" / "x.csv.rescued").string() + "\n"},
    };
    fs::create_directory(dir / "home");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Exit e = runWith(c.args, {"HOME=" + (dir / "home").string()});
        EXPECT_FALSE(e.signalled);
        EXPECT_EQ(e.status, 3);
        EXPECT_NE(e.standardError.find(c.told), std::string::npos) << e.standardError;
    }
    EXPECT_TRUE(fs::exists(dir / "b.png")) << "the run went on after the failed shot";
}

TEST_F(ProgramExitTest, EscAndTheEndOfTheKeysAtARecordingEndWith0) {
    EXPECT_EQ(run(test::recording() + "wait 1\nkey esc\n").status, 0);
    EXPECT_EQ(run(test::recording() + "wait 1\n").status, 0);
}

TEST_F(ProgramExitTest, AClosedStandardErrorNeitherEndsTheProgramNorLosesTheSave) {
    const Exit e = run(test::recording() + "wait 1\ntype s\nwait 1\ntype p\nwait 0.2\ntype s\nwait 1\n"
                       "type chart\nkey enter\nwait 0.2\nkey enter\nwait 1\nkey space\nwait 0.5\nkey esc\n",
                       ErrorStream::closedPipe);
    EXPECT_FALSE(e.signalled) << "signal " << e.status;
    EXPECT_EQ(e.status, 0);
    EXPECT_TRUE(fs::exists(dir / "chart.skv"));
}

}  // namespace
}  // namespace skv
