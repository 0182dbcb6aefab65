// Every writer of the program against what a shared folder can hold at its output's name:
// a link a colleague planted, a full disk, an older file. A link's target is never
// written, a failure leaves the older file as it was and nothing new under the name, and
// the exit status and message say what happened.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "full_disk.h"
#include "logged_run.h"
#include "program_run.h"
#include "readers/figure/figure_render.h"
#include "scenario.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

const std::string fixture = std::string(SKALVENTOR_TEST_DATA) + "/session/fixture.csv";

struct Writer {
    const char* name;
    std::string out;                // the output's name
    std::vector<std::string> args;  // with "run.script" for a headless run's script
    std::string script;             // the headless run's script, or empty
    int failedStatus;               // on a full disk
    std::string magic;              // the output's first bytes
};

std::vector<Writer> writers() {
    const std::string pcx("\x0a\x05", 2), png = "\x89PNG";
    std::vector<Writer> all = {
        {"replay --skv", "old.skv", {"replay", fixture, "--skv", "old.skv"}, "", 1, pcx},
        {"replay --png", "chart.png", {"replay", fixture, "--png", "chart.png"}, "", 1, png},
        {"a script's shot", "shot.png", {"--headless", "--script", "run.script"}, "wait 0.1\nshot shot.png\n", 3, png},
        {"--wav", "sound.wav", {"--headless", "--script", "run.script", "--wav", "sound.wav"}, "wait 0.1\n", 3, "RIFF"},
        // Given up at the name: temp.skv stays for the next listing. On a full disk the
        // dialog says so on the screen and the run goes on.
        {"the save dialog's temp.skv", "temp.skv", {"--headless", "--script", "run.script"},
         test::recording() + "wait 1\ntype s\nwait 0.5\ntype p\nwait 0.2\ntype s\nwait 1\nkey enter\nwait 1\nkey esc\n", 0,
         pcx},
    };
    if (figuresInThisBuild())
        all.push_back({"plot --out", "figure.png", {"plot", fixture, "--out", "figure.png"}, "", 1, png});
    return all;
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

test::ProgramRun runWriter(const Writer& w, const fs::path& dir) {
    if (!w.script.empty()) std::ofstream(dir / "run.script") << w.script;
    return test::runProgramIn(dir, w.args);
}

// The program's own files it would have put in place.
std::vector<std::string> leftBehind(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".part") names.push_back(entry.path().filename().string());
    return names;
}

TEST(SafeOutput, APlantedLinkIsReplacedAndItsTargetNeverWritten) {
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        test::InScratchDir dir;
        std::ofstream("precious.txt") << "precious";
        fs::create_symlink("precious.txt", w.out);
        const test::ProgramRun run = runWriter(w, fs::current_path());
        ASSERT_TRUE(run.started);
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(readAll("precious.txt"), "precious");
        EXPECT_FALSE(fs::is_symlink(w.out));
        EXPECT_EQ(readAll(w.out).substr(0, w.magic.size()), w.magic);
        EXPECT_EQ(leftBehind("."), std::vector<std::string>{});
    }
}

TEST(SafeOutput, AnOlderFileIsReplacedWhole) {
    for (const Writer& w : writers()) {
        SCOPED_TRACE(w.name);
        test::InScratchDir dir;
        std::ofstream(w.out) << "older";
        const test::ProgramRun run = runWriter(w, fs::current_path());
        ASSERT_TRUE(run.started);
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(readAll(w.out).substr(0, w.magic.size()), w.magic);
        EXPECT_EQ(leftBehind("."), std::vector<std::string>{});
    }
}

TEST(SafeOutput, AFullDiskLeavesTheOlderFileAndNothingNewAndIsSaid) {
    for (const Writer& w : writers()) {
        for (const bool older : {true, false}) {
            SCOPED_TRACE(std::string(w.name) + (older ? ", over an older file" : ", under a new name"));
            test::FullDisk disk;
            SKV_NEED_FULL_DISK(disk);
            if (!w.script.empty()) std::ofstream(disk / "run.script") << w.script;
            if (older) std::ofstream(disk / w.out) << "older";
            disk.fill();
            const test::ProgramRun run = test::runProgramIn(disk.path(), w.args);
            ASSERT_TRUE(run.started);
            EXPECT_EQ(run.status, w.failedStatus) << run.errors;
            if (w.failedStatus != 0) {
                EXPECT_NE(run.errors.find("No space left on device"), std::string::npos) << run.errors;
            }
            if (older) {
                EXPECT_EQ(readAll(disk / w.out), "older");
            } else {
                EXPECT_FALSE(fs::exists(fs::symlink_status(disk / w.out)));
            }
            EXPECT_EQ(leftBehind(disk.path()), std::vector<std::string>{});
        }
    }
}

}  // namespace
}  // namespace skv
