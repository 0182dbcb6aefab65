// The replay and summary commands as a user calls them: return codes for a usage error,
// a bad log and a picture that cannot be written, and the files they make.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "logged_run.h"
#include "readers/commands/commands.h"

namespace skv {
namespace {

const std::string fixture = std::string(SKALVENTOR_TEST_DATA) + "/session/fixture.csv";

TEST(SessionCommands, ReturnCodesSayWhatWentWrong) {
    test::InScratchDir dir;
    std::ofstream("garbage.csv") << "not,a,log\n";
    const struct {
        bool replay;
        std::vector<std::string> args;
        int code;
    } cases[] = {
        {true, {}, 2},
        {true, {fixture}, 2},
        {true, {fixture, "--skv", "a.skv", "--png", "a.png"}, 2},
        {true, {fixture, "--until", "-1", "--skv", "a.skv"}, 2},
        {true, {fixture, "--until", "soon", "--skv", "a.skv"}, 2},
        {true, {fixture, "--bogus"}, 2},
        {true, {"missing.csv", "--skv", "a.skv"}, 1},
        {true, {"garbage.csv", "--skv", "a.skv"}, 1},
        {true, {fixture, "--skv", "no/such/dir/a.skv"}, 1},
        {false, {}, 2},
        {false, {fixture, "--bin", "0"}, 2},
        {false, {fixture, "--bin"}, 2},
        {false, {"garbage.csv"}, 1},
        {false, {fixture, "--bin", "0.00001"}, 2},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        EXPECT_EQ(c.replay ? replayCommand(c.args) : summaryCommand(c.args), c.code) << line;
    }
    EXPECT_FALSE(std::filesystem::exists("a.skv"));
}

// What the commands say on standard error for a wrong call or a file that is no log.
TEST(SessionCommands, MessagesNameTheFaultAndItsReason) {
    test::InScratchDir dir;
    // A short line before the last is an error (a short last one is a cut and skipped).
    const std::string whole = test::readText(fixture);
    const std::size_t afterHeader = whole.find("\r\n") + 2;
    std::ofstream("short.csv", std::ios::binary) << whole.substr(0, afterHeader) << "only one field\r\n" << whole.substr(afterHeader);
    std::filesystem::create_directory("folder");
    const struct {
        bool replay;
        std::vector<std::string> args;
        std::string told;
    } cases[] = {
        {true, {fixture, "--skv", "a.skv", "--png", "a.png"}, "skalventor: --skv excludes --png\nUsage: skalventor replay "},
        {true, {fixture}, "skalventor: Exactly 1 option from [--skv,--png] is required\n"},
        {false, {"folder"}, "skalventor: folder: cannot be read (it is a folder)\n"},
        {false, {"missing.csv"}, "skalventor: missing.csv: cannot be read ("},  // the system's words follow
        {false, {"short.csv"}, "skalventor: short.csv: line 2: 1 field where the header has "},
    };
    for (const auto& c : cases) {
        std::ostringstream errors;
        std::streambuf* const old = std::cerr.rdbuf(errors.rdbuf());
        const int code = c.replay ? replayCommand(c.args) : summaryCommand(c.args);
        std::cerr.rdbuf(old);
        EXPECT_NE(code, 0);
        EXPECT_EQ(errors.str().substr(0, c.told.size()), c.told) << errors.str();
    }
}

TEST(SessionCommands, ReplayWritesThePictureOfTheChartRegion) {
    test::InScratchDir dir;
    EXPECT_EQ(replayCommand({fixture, "--until", "40", "--png", "at40.png"}), 0);
    EXPECT_EQ(replayCommand({fixture, "--skv", "end.skv"}), 0);
    const test::Bytes png = test::readBytes("at40.png");
    ASSERT_GT(png.size(), 24u);
    // PNG width and height, big-endian, at bytes 16 and 20.
    EXPECT_EQ(png[18] * 256 + png[19], 640);
    EXPECT_EQ(png[22] * 256 + png[23], 416);
    const test::Bytes skv = test::readBytes("end.skv");
    ASSERT_GT(skv.size(), 128u);
    EXPECT_EQ(skv[0], 0x0A);  // ZSoft
    EXPECT_EQ(skv[10] + 256 * skv[11], 415);  // the last line: the status line's bottom
}

// A response logged while paused would open the save dialog in the replay, and the key
// rows after it would name the file. The reader refuses the log at that line instead.
TEST(SessionCommands, ALogOfEventsThatCouldNotHaveHappenedIsRefusedAndNothingIsWritten) {
    test::InScratchDir dir;
    const std::string text = test::readText(fixture);
    std::size_t at = 0;
    for (int line = 0; line < 11; ++line) at = text.find('\n', at) + 1;  // to the pause at 40 s
    std::string crafted = text.substr(0, at);
    crafted += "2026-03-02T10:00:43.000+01:00,40.000,1,response,black,5,s,36043.000,430,430,385,389\r\n";
    for (const char* key : {".", ".", "/", "e", "v", "i", "l", "enter", "enter"})
        crafted += std::string("2026-03-02T10:00:44.000+01:00,40.000,1,key,,,") + key + ",36044.000,430,430,385,389\r\n";
    std::filesystem::create_directory("work");
    std::ofstream("work/crafted.csv", std::ios::binary) << crafted;
    std::filesystem::current_path("work");
    EXPECT_EQ(replayCommand({"crafted.csv", "--png", "out.png"}), 1);
    EXPECT_EQ(summaryCommand({"crafted.csv"}), 1);
    std::filesystem::current_path("..");
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("."))
        files.push_back(entry.path().lexically_normal().generic_string());
    EXPECT_EQ(files, (std::vector<std::string>{"work", "work/crafted.csv"}));
}

}  // namespace
}  // namespace skv
