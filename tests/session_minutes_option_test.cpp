// The fixed session's option as the program's command line takes it: minutes that are no
// length are a usage error; a headless run without a log still saves its chart.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "logged_run.h"
#include "scenario.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

TEST(SessionMinutesOption, MinutesThatAreNoLengthAreAUsageError) {
    test::InScratchDir dir;
    std::ofstream("run.script") << test::recording() + "wait 40\nkey esc\n";
    // The log's own forms: digits and a fraction; no sign, blank, exponent or hexadecimal.
    for (const char* m : {"0", "-1", "abc", "1min", "nan", "inf", "", "0x1p-4", "1e1", " 1", "+1", "1.", ".5"}) {
        const std::string command = std::string(SKALVENTOR_BINARY) + " --headless --script run.script --session-minutes '" +
                                    m + "' 2>err.txt";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << m;
        EXPECT_EQ(WEXITSTATUS(status), 2) << m;
        EXPECT_NE(test::readText("err.txt").find("--session-minutes: '" + std::string(m) + "' is not a number of minutes above 0"),
                  std::string::npos)
            << m;
    }
    const int status = std::system((std::string(SKALVENTOR_BINARY) + " --headless --script run.script --session-minutes 0.5").c_str());
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // A headless run without --log writes no log; the chart still comes.
    int charts = 0;
    for (const auto& entry : fs::directory_iterator(".")) charts += entry.path().extension() == ".skv";
    EXPECT_EQ(charts, 1);
}

}  // namespace
}  // namespace skv
