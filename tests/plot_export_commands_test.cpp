// plot, export and summary --csv as a user calls them: return codes for usage errors, bad
// logs and files that cannot be written, and what is left on the disk after a failure.
#include <gtest/gtest.h>

#include <fstream>

#include "logged_run.h"
#include "readers/commands/commands.h"
#include "readers/figure/figure_render.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

// Calls plotCommand, exportCommand and summaryCommand directly with the words a user would type,
// and checks the return code, the printed text and the files left behind. In the tables 2 stands
// for a call that is wrong in itself, 1 for a log or an output that fails, and 0 for success. The
// plot and export tests work with relative names inside their own scratch folder, which strayFiles
// then searches for leftovers. The cases of one table share that folder and run in order, so an
// earlier export can decide the result of a later one.
const std::string fixture = std::string(SKALVENTOR_TEST_DATA) + "/session/fixture.csv";

// One call: the arguments without the command's name, and the return code expected.
struct Call {
    std::vector<std::string> args;
    int code;
};

std::string joined(const std::vector<std::string>& args) {
    std::string line;
    for (const auto& a : args) line += a + " ";
    return line;
}

// Everything in the current folder but `keep`, hidden files included.
std::vector<std::string> strayFiles(const std::vector<std::string>& keep) {
    std::vector<std::string> stray;
    // The walk yields paths such as "./ds/README"; lexically_relative turns that into "ds/README",
    // and generic_string keeps forward slashes on every platform. Folders are listed as well as
    // files, so `keep` must name each folder that may stay.
    for (const auto& entry : fs::recursive_directory_iterator("."))
        if (std::find(keep.begin(), keep.end(), entry.path().lexically_relative(".").generic_string()) == keep.end())
            stray.push_back(entry.path().string());
    return stray;
}

// The call itself is in order, so the 2 can come only from the build. The other plot tests skip
// themselves in such a build.
TEST(PlotCommand, ABuildWithoutFiguresSaysSo) {
    if (figuresInThisBuild()) GTEST_SKIP() << "built with cairo and pango";
    test::InScratchDir dir;
    EXPECT_EQ(plotCommand({fixture, "--out", "f.pdf"}), 2);
    EXPECT_FALSE(fs::exists("f.pdf"));
}

TEST(PlotCommand, ReturnCodesSayWhatWentWrong) {
    if (!figuresInThisBuild()) GTEST_SKIP() << "built without cairo and pango";
    test::InScratchDir dir;
    std::ofstream("garbage.csv") << "not,a,log\n";
    fs::create_directory("taken.pdf");  // a folder where the figure would go
    // What can be judged from the words alone gives 2, such as an empty span from 30 to 30. A
    // start at 80 gives 1, because only the log tells that the recording ends there.
    const Call cases[] = {
        {{}, 2},
        {{fixture}, 2},                                  // no --out
        {{fixture, "--out", "f.eps"}, 2},                // a format we do not write
        {{fixture, "--out", "f"}, 2},
        {{fixture, "--out", "f.pdf", "--from", "30", "--to", "30"}, 2},
        {{fixture, "--out", "f.pdf", "--to", "0"}, 2},
        {{fixture, "--out", "f.pdf", "--from", "-1"}, 2},
        {{fixture, "--out", "f.pdf", "--reset", "0"}, 2},
        {{fixture, "--out", "f.pdf", "--size", "160"}, 2},
        {{fixture, "--out", "f.pdf", "--size", "20x20"}, 2},  // no room for the plot
        {{fixture, "--out", "f.pdf", "--bogus"}, 2},
        {{fixture, "--out", "f.pdf", "--label", "blue=Lever"}, 2},  // no such curve
        {{fixture, "--out", "f.pdf", "--label", "red="}, 2},
        {{fixture, "--out", "f.pdf", "--label", "Lever"}, 2},
        {{fixture, "--out", "f.pdf", "--label"}, 2},
        {{fixture, "--out", "f.pdf", "--caption", "long"}, 2},
        {{fixture, "--out", "f.pdf", "--caption"}, 2},
        {{fixture, "--out"}, 2},
        {{"missing.csv", "--out", "f.pdf"}, 1},
        {{fixture, "garbage.csv", "--out", "f.pdf"}, 1},
        {{fixture, "--out", "f.pdf", "--from", "80"}, 1},  // the recording ends at 80 s
        {{fixture, "--out", "no/such/dir/f.pdf"}, 1},
        {{fixture, "--out", "taken.pdf"}, 1},
        {{fixture, "--out", "f.png", "--size", "1000x1000", fixture, fixture, fixture}, 1},  // too tall for a PNG
    };
    // No case here succeeds, so one look at the folder after the loop covers them all. The search
    // also goes into taken.pdf, which must stay an empty folder.
    for (const auto& c : cases) EXPECT_EQ(plotCommand(c.args), c.code) << joined(c.args);
    // Nothing half-written under any name, and no file of our own left beside.
    EXPECT_EQ(strayFiles({"garbage.csv", "taken.pdf"}), std::vector<std::string>{});
}

TEST(PlotCommand, WritesEachFormatAndReplacesAnOlderFigure) {
    if (!figuresInThisBuild()) GTEST_SKIP() << "built without cairo and pango";
    test::InScratchDir dir;
    // The older text does not begin with %PDF-, so the check of the first bytes below also proves
    // that the figure was replaced.
    std::ofstream("fig.pdf") << "an older figure";
    for (const char* out : {"fig.pdf", "fig.svg", "fig.png"})
        EXPECT_EQ(plotCommand({fixture, fixture, "--out", out, "--reset", "3", "--mono", "--title", "Two"}), 0) << out;
    EXPECT_EQ(test::readText("fig.pdf").substr(0, 5), "%PDF-");
    EXPECT_EQ(test::readText("fig.svg").substr(0, 5), "<?xml");
    // The first byte of a PNG file is 0x89, so the letters start at position 1.
    EXPECT_EQ(test::readText("fig.png").substr(1, 3), "PNG");
    EXPECT_EQ(strayFiles({"fig.pdf", "fig.svg", "fig.png"}), std::vector<std::string>{});
}

TEST(ExportCommand, ReturnCodesSayWhatWentWrong) {
    test::InScratchDir dir;
    std::ofstream("garbage.csv") << "not,a,log\n";
    std::ofstream("file") << "a file where the dataset's folder would be";
    // The order matters at the end: run 1 succeeds, the same call then fails because its files
    // exist, and run 2 finds a free name. Labels typed by the user are refused when they hold a
    // hyphen, a space or a letter such as ø, whereas labels taken from the log are rewritten to
    // fit.
    const Call cases[] = {
        {{}, 2},
        {{fixture}, 2},  // no --bids
        {{fixture, "--bids"}, 2},
        {{fixture, "--bids", "ds", "--participant", "rat-7"}, 2},
        {{fixture, "--bids", "ds", "--task", ""}, 2},
        {{fixture, "--bids", "ds", "--session", "a b"}, 2},
        {{fixture, "--bids", "ds", "--run", "0"}, 2},
        {{fixture, "--bids", "ds", "--run", "two"}, 2},
        {{fixture, "--bids", "ds", "--bogus"}, 2},
        {{fixture, "--bids", "ds", "--acq", "Bjørn"}, 2},
        {{fixture, "--bids", "ds", "--species"}, 2},
        {{fixture, "--bids", "ds", "--species", "Rattus\tnorvegicus"}, 2},
        {{fixture, "--bids", "ds", "--strain", "n/a"}, 2},
        {{fixture, "--bids", "ds", "--sex", "F"}, 2},
        {{fixture, "--bids", "ds", "--age", "-3"}, 2},
        {{fixture, "--bids", "ds", "--age", "12w"}, 2},
        {{fixture, "--bids", "ds", "--age-unit", "fortnight"}, 2},
        {{fixture, "--bids", "ds", "--author", ""}, 2},
        {{"missing.csv", "--bids", "ds"}, 1},
        {{"garbage.csv", "--bids", "ds"}, 1},
        {{fixture, "--bids", "file"}, 1},
        {{fixture, "--bids", "ds", "--run", "1"}, 0},
        {{fixture, "--bids", "ds", "--run", "1"}, 1},  // never overwritten
        {{fixture, "--bids", "ds", "--run", "2"}, 0},
    };
    // A successful export lists its files on standard output; the capture spans all the calls, and
    // the text is searched for run 2's table afterwards.
    testing::internal::CaptureStdout();
    for (const auto& c : cases) EXPECT_EQ(exportCommand(c.args), c.code) << joined(c.args);
    const std::string listed = testing::internal::GetCapturedStdout();
    // The listing uses the platform's own separators, so the expected path is converted before the
    // search.
    const std::string run2 = fs::path("ds/sub-rat7/beh/sub-rat7_task-observation_run-2_events.tsv").make_preferred().string();
    EXPECT_NE(listed.find(run2 + "\n"), std::string::npos) << listed;
    // The table without a run number must be missing, or --run was ignored in the name.
    EXPECT_FALSE(fs::exists("ds/sub-rat7/beh/sub-rat7_task-observation_events.tsv"));
}

TEST(ExportCommand, ALogBadPastItsStartLeavesNothingOfTheRun) {
    test::InScratchDir dir;
    // The events are written as the log is read: a bad row met on the way must take back
    // the table begun and the folders made for it.
    std::ifstream in(fixture, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t bad = text.find(",response,black,3,");
    ASSERT_NE(bad, std::string::npos);
    // The text replaced is 18 characters long and so is the new one; only the count changes, from
    // 3 to 9, and the row keeps its shape. The export must therefore fail on the count itself,
    // well after the events table has been begun.
    text.replace(bad, 18, ",response,black,9,");
    std::ofstream("bad.csv", std::ios::binary) << text;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // The good export comes first, so that the bad log meets both a dataset that already exists,
    // where only its own session folder may go, and a new one, which must vanish altogether.
    EXPECT_EQ(exportCommand({fixture, "--bids", "ds"}), 0);
    EXPECT_EQ(exportCommand({"bad.csv", "--bids", "ds", "--session", "two"}), 1);
    EXPECT_EQ(exportCommand({"bad.csv", "--bids", "fresh"}), 1);
    testing::internal::GetCapturedStdout();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("line 9: the black count does not follow on"), std::string::npos);
    EXPECT_FALSE(fs::exists("fresh"));
    EXPECT_FALSE(fs::exists("ds/sub-rat7/ses-two"));
    // These are the traces of the good export, its lock file included. strayFiles reports only
    // what is not on the list, so a file missing from the dataset would not fail here.
    EXPECT_EQ(strayFiles({"bad.csv", "ds", "ds/.skalventor-export.lock", "ds/sub-rat7", "ds/sub-rat7/beh",
                          "ds/participants.tsv", "ds/README",
                          "ds/dataset_description.json", "ds/sub-rat7/beh/sub-rat7_task-observation_events.tsv",
                          "ds/sub-rat7/beh/sub-rat7_task-observation_events.json", "ds/participants.json",
                          "ds/sub-rat7/sub-rat7_scans.tsv", "ds/sub-rat7/sub-rat7_scans.json"}),
              std::vector<std::string>{});
}

TEST(ExportCommand, SaysWhatALabelMadeOfTheLogsNamesBecame) {
    test::InScratchDir dir;
    std::string log = test::readText(fixture);
    // The 14 characters are exactly ";subject=rat 7". If the fixture's subject changes, find
    // returns npos and replace throws, so the two must be kept in step.
    log.replace(log.find(";subject=rat 7"), 14, ";subject=Mäuschen Ø-3;observer=Bjørn");
    std::ofstream("named.csv", std::ios::binary) << log;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(exportCommand({"named.csv", "--bids", "ds"}), 0);
    // Given on the command line, a label is the user's own: nothing to tell.
    EXPECT_EQ(exportCommand({"named.csv", "--bids", "ds", "--participant", "M3", "--acq", "B"}), 0);
    testing::internal::GetCapturedStdout();
    // Compares the whole of standard error, which also proves that the second export printed
    // nothing. Accented letters become plain ones, and the space and the hyphen are dropped:
    // "Mäuschen Ø-3" becomes "MauschenO3".
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "skalventor: note: the participant label is 'MauschenO3' (from the subject 'Mäuschen Ø-3')\n"
              "skalventor: note: the acquisition label is 'Bjorn' (from the observer 'Bjørn')\n");
    EXPECT_TRUE(fs::exists("ds/sub-MauschenO3/beh/sub-MauschenO3_task-observation_acq-Bjorn_events.tsv"));
    EXPECT_TRUE(fs::exists("ds/sub-M3/beh/sub-M3_task-observation_acq-B_events.tsv"));
}

// The participant's columns and the authors as a user gives them, every --author kept in
// its order.
TEST(ExportCommand, TheParticipantsDetailsAndAuthorsGetIntoTheDataset) {
    test::InScratchDir dir;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(exportCommand({fixture, "--bids", "ds", "--species", "Rattus norvegicus", "--strain", "Wistar", "--sex",
                             "female", "--age", "10.5", "--age-unit", "week", "--author", "Ann Berg", "--author",
                             "Kari Nordmann"}),
              0);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    // The columns have an order of their own, with age and sex before strain, whatever the order
    // of the options. The unit of age is not in this table but in the JSON file beside it.
    EXPECT_EQ(test::readText("ds/participants.tsv"),
              "participant_id\tspecies\tage\tsex\tstrain\nsub-rat7\tRattus norvegicus\t10.5\tfemale\tWistar\n");
    EXPECT_NE(test::readText("ds/participants.json").find("\"Units\": \"week\""), std::string::npos);
    EXPECT_NE(test::readText("ds/dataset_description.json").find("\"Authors\": [\n    \"Ann Berg\",\n    \"Kari Nordmann\"\n  ]"),
              std::string::npos);
}

TEST(SummaryCommand, CsvPrintsTheBinTableAlone) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(summaryCommand({fixture, "--csv", "--bin", "30"}), 0);
    // The recording ends at 80 s, so the third bin is cut to 60 to 80 instead of running to 90.
    // Comparing the full output shows that no heading or summary text is printed around the table.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "bin_start_s,bin_end_s,black,red\n"
              "0.000,30.000,3,1\n"
              "30.000,60.000,1,0\n"
              "60.000,80.000,1,1\n");
}

}  // namespace
}  // namespace skv
