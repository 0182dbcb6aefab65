// What every command prints is checked once written: standard output on a full device
// (/dev/full) is told on standard error and ends with status 1, never 0.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_process.h"
#include "logged_run.h"
#include "readers/figure/figure_render.h"

namespace skv {
namespace {

const std::string fixture = std::string(SKALVENTOR_TEST_DATA) + "/session/fixture.csv";

struct Ran {
    int status = -1;
    std::string errors;
};

// The program with `args`, its standard output on `output`.
Ran runWithOutput(const std::vector<std::string>& args, const char* output) {
    const int out = ::open(output, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int err = ::open("errors.txt", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    Ran ran;
    if (out < 0 || err < 0) {
        ADD_FAILURE() << "cannot open " << output;
    } else {
        std::vector<std::string> command{SKALVENTOR_BINARY};
        command.insert(command.end(), args.begin(), args.end());
        test::ChildProcess child(command, {.directory = {}, .input = -1, .output = out, .errors = err, .environment = {}});
        if (child.started()) {
            const int status = child.wait();
            ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        } else {
            ADD_FAILURE() << child.error();
        }
    }
    if (out >= 0) ::close(out);
    if (err >= 0) ::close(err);
    ran.errors = test::readText("errors.txt");
    return ran;
}

TEST(FullOutput, EveryCommandsOutputToAFullDeviceExitsNonZero) {
    ASSERT_EQ(::access("/dev/full", W_OK), 0) << "no /dev/full on this system";
    test::InScratchDir dir;
    int datasets = 0;
    std::vector<std::vector<std::string>> calls = {
        {"summary", fixture},
        {"summary", fixture, "--csv"},
        {"agree", fixture, fixture},
        {"agree", fixture, fixture, "--csv"},
        {"export", fixture, "--bids", "DATASET"},
        {"study", fixture, "--csv"},
        {"--help"},
        {"--version"},
        {"summary", "--help"},
        {"replay", "--help"},
        {"plot", "--help"},
        {"export", "--help"},
        {"agree", "--help"},
        {"study", "--help"},
    };
    // The study's report, beside its graph.
    if (figuresInThisBuild()) calls.push_back({"study", fixture, "--out", "study.svg"});
    // A dataset of its own for each export: a run is never written twice.
    const auto withDataset = [&datasets](std::vector<std::string> call) {
        for (std::string& word : call)
            if (word == "DATASET") word = "ds" + std::to_string(++datasets);
        return call;
    };
    for (const std::vector<std::string>& call : calls) {
        std::string line;
        for (const auto& w : call) line += w + " ";
        const Ran full = runWithOutput(withDataset(call), "/dev/full");
        EXPECT_EQ(full.status, 1) << line << "\n" << full.errors;
        EXPECT_NE(full.errors.find("skalventor: cannot write the output: No space left on device"), std::string::npos)
            << line << "\n" << full.errors;
        // The same call with room for its output is done.
        const Ran room = runWithOutput(withDataset(call), "out.txt");
        EXPECT_EQ(room.status, 0) << line << "\n" << room.errors;
        EXPECT_FALSE(test::readText("out.txt").empty()) << line;
    }
}

}  // namespace
}  // namespace skv
