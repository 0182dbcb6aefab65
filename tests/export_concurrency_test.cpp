// Exports as a lab runs them: many at once into one dataset (xargs -P, GNU parallel), and
// killed halfway by a power cut or kill -9, then run again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "child_process.h"
#include "logged_run.h"
#include "program_run.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

// Starts the real program as child processes that export one fixture into the dataset "study",
// then judges the result from the files alone. Each test works in a scratch directory that the
// children inherit, so the relative path "study" means the same dataset to them and to the checks.
// startExport returns while the child is still running, which lets exports overlap or be killed;
// every child must be waited for before participantsListed and expectDatasetWhole read the
// dataset.
const std::string fixture = std::string(SKALVENTOR_TEST_DATA) + "/session/fixture.csv";

// Arguments without the program's own path: startExport puts that in front, while runProgramIn
// takes them as they are.
std::vector<std::string> exportArgs(const std::string& participant, int run = 1) {
    return {"export", fixture, "--bids", "study", "--participant", participant, "--run", std::to_string(run)};
}

std::unique_ptr<test::ChildProcess> startExport(const std::string& participant, int run = 1) {
    std::vector<std::string> command = {SKALVENTOR_BINARY};
    for (const std::string& a : exportArgs(participant, run)) command.push_back(a);
    test::ChildOptions options;
    options.directory = fs::current_path();
    return std::make_unique<test::ChildProcess>(command, options);
}

// A set, because the order of the rows may depend on which export gets to the table first. The
// header line is read and dropped before the loop.
std::set<std::string> participantsListed() {
    std::set<std::string> ids;
    std::istringstream table(test::readText("study/participants.tsv"));
    std::string line;
    std::getline(table, line);
    while (std::getline(table, line)) ids.insert(line.substr(0, line.find('\t')));
    return ids;
}

// Every run in the dataset has both its files, and nothing of the program's own is left.
void expectDatasetWhole() {
    // The iterator throws when "study" does not exist, so at least one export must have got as far
    // as making it.
    for (const auto& entry : fs::recursive_directory_iterator("study")) {
        const std::string name = entry.path().filename().string();
        // A name with a leading dot counts as a leftover of an unfinished export; the lock file
        // alone may stay.
        EXPECT_TRUE(name[0] != '.' || name == ".skalventor-export.lock") << entry.path();
        if (entry.path().extension() == ".tsv" && name.ends_with("_events.tsv")) {
            fs::path sidecar = entry.path();
            sidecar.replace_extension(".json");
            EXPECT_TRUE(fs::exists(sidecar)) << entry.path();
        }
        // An empty "beh" would be the trace of an export that made its folder and then wrote no
        // recording.
        if (entry.is_directory() && name == "beh") {
            EXPECT_FALSE(fs::is_empty(entry.path())) << entry.path();
        }
    }
}

TEST(ExportConcurrency, ExportsAtOnceIntoOneDatasetKeepEveryParticipant) {
    // Many rounds of two, then one round of sixteen: 20 x 2 + 1 x 16 = 56 exports.
    const struct {
        int rounds, atOnce;
    } batches[] = {{20, 2}, {1, 16}};
    for (const auto& batch : batches) {
        for (int round = 0; round < batch.rounds; ++round) {
            SCOPED_TRACE(std::to_string(batch.atOnce) + " at once, round " + std::to_string(round + 1));
            test::InScratchDir dir;
            std::vector<std::unique_ptr<test::ChildProcess>> exports;
            std::set<std::string> wanted;
            // All are started before the first wait, or they would run one after another and never
            // meet.
            for (int i = 0; i < batch.atOnce; ++i) {
                const std::string id = "P" + std::to_string(i + 1);
                wanted.insert("sub-" + id);
                exports.push_back(startExport(id));
                ASSERT_TRUE(exports.back()->started()) << exports.back()->error();
            }
            for (auto& e : exports) {
                const int status = e->wait();
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            }
            EXPECT_EQ(participantsListed(), wanted);
            expectDatasetWhole();
        }
    }
}

TEST(ExportConcurrency, AnExportKilledAtAnyMomentIsWholeOrAbsentForTheRerun) {
    test::InScratchDir dir;
    // The fixed seed gives the engine the same sequence in every run of the test.
    std::mt19937 random(2027);
    // An export takes about 10 ms here; the kills fall anywhere in it, and before and after.
    std::uniform_int_distribution<int> delayUs(0, 15'000);
    for (int round = 1; round <= 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The participants repeat (P1, P2, P0, P1, ...), but the run number is new each round, so
        // only this round's killed export can have made the files the rerun meets.
        const std::string id = "P" + std::to_string(round % 3);
        {
            const auto killed = startExport(id, round);
            ASSERT_TRUE(killed->started()) << killed->error();
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
            killed->signal(SIGKILL);
            // The killed process must be gone before the rerun starts, or the two would be
            // exporting at the same time.
            killed->wait();
        }
        const test::ProgramRun rerun = test::runProgramIn(fs::current_path(), exportArgs(id, round));
        ASSERT_TRUE(rerun.started);
        // Done now, or done by the killed one (or by the rerun, finishing it) already.
        if (rerun.status != 0) {
            EXPECT_EQ(rerun.status, 1);
            // The text matters as well as the status: it shows that the rerun stopped at a
            // finished recording and not at debris of the killed export.
            EXPECT_NE(rerun.errors.find("is already there (it is never overwritten); give another --run"),
                      std::string::npos)
                << rerun.errors;
        }
        // Holds for both outcomes: a rerun that is refused must still find its participant in the
        // table.
        EXPECT_TRUE(participantsListed().contains("sub-" + id));
        expectDatasetWhole();
    }
}

}  // namespace
}  // namespace skv
