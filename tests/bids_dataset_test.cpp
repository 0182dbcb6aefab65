// What an export finds in a dataset it shares with others: a participants table that is
// huge, a device, a FIFO or a link; a run an export killed halfway left; its temporaries.
// Each is refused with a message or finished, and a failed export leaves nothing behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "logged_run.h"
#include "readers/export/bids_export.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

constexpr const char* events = "onset\tduration\ttrial_type\n";
const fs::path beh7 = "study/sub-rat7/beh";

std::vector<fs::path> exportRun(const BidsOptions& o) {
    return exportBids([](const ByteSink& sink) { sink(events); }, "rat 7", {"2026-03-02T10:00:00.000+01:00", "", "", "1", "0"},
                      o);
}

BidsOptions intoStudy() {
    BidsOptions o;
    o.dataset = "study";
    return o;
}

std::string refusal(const BidsOptions& o) {
    try {
        exportRun(o);
    } catch (const BidsError& e) {
        return e.what();
    }
    return "no error";
}

// Nothing of the program's own is left, and no folder a run would have had.
void expectNothingLeft() {
    for (const auto& entry : fs::recursive_directory_iterator("study")) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == ".skalventor-export.lock" || name == "participants.tsv" || name == "elsewhere")
            << entry.path();
    }
}

TEST(BidsDataset, AParticipantsTableThatIsNoFileOfItsOwnOrTooLargeIsRefusedAndNothingIsAdded) {
    const struct {
        const char* what;
        void (*make)();
        const char* said;
    } cases[] = {
        {"larger than any participants table",
         [] {
             std::ofstream out("study/participants.tsv", std::ios::binary);
             out << "participant_id\n";
             const std::string row(1 << 20, 'x');
             for (int i = 0; i < 17; ++i) out << row << "\n";
         },
         "is larger than 16 MiB"},
        {"a link to /dev/zero", [] { fs::create_symlink("/dev/zero", "study/participants.tsv"); }, "is not a file of its own"},
        {"a link to a file elsewhere",
         [] {
             std::ofstream("study/elsewhere") << "participant_id\nsub-secret\n";
             fs::create_symlink("elsewhere", "study/participants.tsv");
         },
         "is not a file of its own"},
        {"a FIFO", [] { ASSERT_EQ(::mkfifo("study/participants.tsv", 0600), 0); }, "is not a file of its own"},
        {"a folder", [] { fs::create_directory("study/participants.tsv"); }, "is not a file of its own"},
        {"a table of something else",
         [] { std::ofstream("study/participants.tsv") << "participant_idx\nsub-a\n"; },
         "is not a participants table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::InScratchDir dir;
        fs::create_directory("study");
        c.make();
        EXPECT_NE(refusal(intoStudy()).find(c.said), std::string::npos) << refusal(intoStudy());
        expectNothingLeft();
    }
}

void writeFile(const fs::path& file, const std::string& text) {
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// An export killed while it put its run in place left a journal, one file placed, two
// still in its temporaries; another was killed while it wrote (a temporary no journal
// names), another after it made its run's folders. The next export finishes the first
// and clears the others before it adds its own run.
TEST(BidsDataset, ARunLeftHalfwayIsFinishedAndStaleTemporariesAndEmptyFoldersGo) {
    test::InScratchDir dir;
    const std::string run9 = "sub-rat9/beh/sub-rat9_task-observation_events";
    writeFile("study/participants.tsv", "participant_id\nsub-rat8\n");
    writeFile("study/" + run9 + ".tsv", "placed\n");
    writeFile("study/.skalventor-export-2.part", "sidecar\n");
    writeFile("study/.skalventor-export-3.part", "participant_id\nsub-rat8\nsub-rat9\n");
    writeFile("study/.skalventor-export.journal", "new\t.skalventor-export-1.part\t" + run9 + ".tsv\n" +
                                                      "new\t.skalventor-export-2.part\t" + run9 + ".json\n" +
                                                      "replace\t.skalventor-export-3.part\tparticipants.tsv\n");
    writeFile("study/.skalventor-export-4.part", "stale");
    fs::create_directories("study/sub-rat5/ses-pre/beh");
    exportRun(intoStudy());
    EXPECT_EQ(test::readText("study/" + run9 + ".tsv"), "placed\n");
    EXPECT_EQ(test::readText("study/" + run9 + ".json"), "sidecar\n");
    EXPECT_EQ(test::readText("study/participants.tsv"), "participant_id\tspecies\tage\tsex\tstrain\n"
                                                        "sub-rat8\tn/a\tn/a\tn/a\tn/a\nsub-rat9\tn/a\tn/a\tn/a\tn/a\n"
                                                        "sub-rat7\tn/a\tn/a\tn/a\tn/a\n");
    EXPECT_EQ(test::readText(beh7 / "sub-rat7_task-observation_events.tsv"), events);
    EXPECT_FALSE(fs::exists("study/sub-rat5"));
    for (const auto& entry : fs::recursive_directory_iterator("study")) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name[0] != '.' || name == ".skalventor-export.lock") << entry.path();
    }
}

TEST(BidsDataset, AJournalThatPointsOutsideTheDatasetIsRefusedAndNothingIsMoved) {
    const std::string journals[] = {"new\t.skalventor-export-1.part\t../outside.tsv\n",
                                    "new\t../elsewhere.part\tsub-a/beh/x.tsv\n", "move\tthis\tthat\n"};
    for (const std::string& journal : journals) {
        SCOPED_TRACE(journal);
        test::InScratchDir dir;
        writeFile("study/.skalventor-export-1.part", "ours");
        writeFile("elsewhere.part", "theirs");
        writeFile("study/.skalventor-export.journal", journal);
        EXPECT_NE(refusal(intoStudy()).find(".skalventor-export.journal"), std::string::npos);
        EXPECT_FALSE(fs::exists("outside.tsv"));
        EXPECT_EQ(test::readText("elsewhere.part"), "theirs");
        EXPECT_FALSE(fs::exists("study/sub-rat7"));
    }
}

TEST(BidsDataset, AFailedExportLeavesNoRunFolders) {
    test::InScratchDir dir;
    // The run's own folder is a link: nothing is added through it, and nothing is made.
    fs::create_directories("study");
    fs::create_directories("elsewhere");
    fs::create_directory_symlink("../elsewhere", "study/sub-rat7");
    EXPECT_NE(refusal(intoStudy()).find("is not a folder of the dataset"), std::string::npos);
    EXPECT_TRUE(fs::is_empty("elsewhere"));
    fs::remove("study/sub-rat7");
    // The participants table cannot be read: the run's folders are not made either.
    writeFile("study/participants.tsv", "not a table\n");
    EXPECT_NE(refusal(intoStudy()).find("is not a participants table"), std::string::npos);
    EXPECT_FALSE(fs::exists("study/sub-rat7"));
}

}  // namespace
}  // namespace skv
