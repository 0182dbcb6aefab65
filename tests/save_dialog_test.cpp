// The save dialog as the observer uses it, in a directory of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#ifndef _WIN32
#include "full_disk.h"
#endif
#include "host/system/utf8_path.h"
#include "kit/pcx.h"
#include "scenario.h"
#include "screen_reader.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty directory and makes it the current one, because the tests and the
// program name temp.skv and the saved charts by relative paths.
class SaveDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number and the test name keep runs going on at the same time out of each
        // other's files.
        dir = fs::temp_directory_path() / ("skv-save-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left a directory of this very name; its files would
        // upset the checks for what exists.
        fs::remove_all(dir);
        fs::create_directories(dir);
        previous = fs::current_path();
        fs::current_path(dir);
    }
    void TearDown() override {
        // Step out before removing: Windows does not remove a directory that is some process's
        // current one.
        fs::current_path(previous);
        fs::remove_all(dir);
    }
    static std::string bytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The picture in `file` as the screen would show it.
    static Screen picture(const fs::path& file) {
        // Colour 7 stays wherever the file paints nothing, so a picture that is too small differs
        // from a chart with another colour there.
        Screen s;
        s.fill(7);
        // A failed read is reported with the file's name but does not stop the test; the
        // half-drawn screen is still returned and compared.
        EXPECT_EQ(showPcxFile(s, file, 0, 0, 0, KitDisplay::ready), 0) << file;
        return s;
    }
    static bool showsLine(const Screen& s, const std::string& text) {
        // Thirty rows of 16 pixels make up the 480 lines. The text is found only where it starts
        // in column 1.
        for (int row = 1; row <= 30; ++row)
            if (test::rowText(s, row, 16, 1, static_cast<int>(text.size())) == text) return true;
        return false;
    }
    static bool sameChart(const Screen& a, const Screen& b) {
        for (int y = 0; y <= 415; ++y)
            for (int x = 0; x < 640; ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) return false;
        return true;
    }
    // Recording with three responses, then the pause; shot "paused" is the chart to save.
    static std::string pausedChart() {
        return test::recording() + "wait 2\ntype sxs\nwait 1\ntype p\nwait 0.2\nshot paused\n";
    }
    static std::string save(const std::string& name, const std::string& answer, const std::string& shot) {
        // Answers the name question and then the Y/n question; an empty answer sends Enter alone,
        // which the tests expect to count as yes. Three shots come out of it: "-asked" before the
        // name is typed, "-told" with the outcome, and the bare name after Space has dismissed
        // that message.
        return "type s\nwait 1\nshot " + shot + "-asked\ntype " + name + "\nkey enter\nwait 0.2\ntype " + answer +
               "\nkey enter\nwait 1\nshot " + shot + "-told\nkey space\nwait 0.5\nshot " + shot + "\n";
    }

    fs::path dir, previous;
};

TEST_F(SaveDialogTest, NothingToSaveBeforeTheFirstResponse) {
    // The pause comes with no response typed, so the s must be refused at once, without a dialog
    // and without a temporary file.
    auto r = test::runScenario(test::recording() + "wait 1\ntype p\nwait 0.1\ntype s\nwait 0.2\nshot a\n");
    EXPECT_EQ(test::rowText(r.shots.at("a"), 26, 16, 1, 17), "Not much to save.");
    EXPECT_FALSE(fs::exists("temp.skv"));
}

TEST_F(SaveDialogTest, SavesTheChartUnderTheTypedNameAndDrawsItBack) {
    fs::path older = "old.skv";
    // A bystander that the save must leave alone. The unnamed stream closes at the end of this
    // statement, so the byte is on disk before the program starts.
    std::ofstream(older) << "x";
    auto r = test::runScenario(pausedChart() + save("chart1", "", "saved"));
    const Screen& paused = r.shots.at("paused");
    const Screen& asked = r.shots.at("saved-asked");
    EXPECT_EQ(test::rowText(asked, 1, 16, 1, 26), "Files with .SKV extention.");
    EXPECT_EQ(test::cellColor(asked, 1, 1, 16), 14);
    const Screen& told = r.shots.at("saved-told");
    EXPECT_TRUE(showsLine(told, "File saved as chart1.skv.    press ENTER."));
    // Stops the test here if the file is missing, as the comparison below has to read it.
    ASSERT_TRUE(fs::exists("chart1.skv"));
    EXPECT_FALSE(fs::exists("temp.skv"));  // it became the saved file
    EXPECT_TRUE(sameChart(picture("chart1.skv"), paused));
    EXPECT_TRUE(sameChart(r.shots.at("saved"), paused));  // drawn back over the dialog
    EXPECT_EQ(bytes(older), "x");
}

TEST_F(SaveDialogTest, AnEmptyNameOrAnNGivesUpAndKeepsTheTemporaryPicture) {
    // Both ways of giving up in one run: Enter on an empty name, then a name refused with n. That
    // the second s opens the dialog again also shows that the first refusal went back to the
    // pause.
    auto r = test::runScenario(pausedChart() + "type s\nwait 1\nkey enter\nwait 1\nshot empty\n" +
                               "type s\nwait 1\ntype name\nkey enter\nwait 0.2\ntype n\nkey enter\nwait 1\nshot n\n");
    EXPECT_TRUE(sameChart(r.shots.at("empty"), r.shots.at("paused")));
    EXPECT_TRUE(sameChart(r.shots.at("n"), r.shots.at("paused")));
    EXPECT_TRUE(fs::exists("temp.skv"));
    EXPECT_FALSE(fs::exists("name.skv"));
    // The file left behind must hold the whole chart, not merely exist.
    EXPECT_TRUE(sameChart(picture("temp.skv"), r.shots.at("paused")));
}

// An end in the middle of the dialog leaves no temp.skv behind: nobody gave up or saved.
TEST_F(SaveDialogTest, TheProgramEndingInTheDialogTakesTheTemporaryPictureWithIt) {
    // Each script simply stops at the point its name tells. The cases share one directory, so a
    // file left by one would also be seen by the next.
    const struct {
        const char* name;
        std::string script;
    } cases[] = {
        {"input ends at the name", pausedChart() + "type s\nwait 1\n"},
        {"input ends at Y/n", pausedChart() + "type s\nwait 1\ntype name\nkey enter\nwait 0.2\n"},
        {"*Break* at the name", pausedChart() + "type s\nwait 1\ntype na\nkey ctrl-c\nwait 0.2\n"},
    };
    for (const auto& c : cases) {
        // Adds the case's name to a failure message, which would otherwise give the same line for
        // all three.
        SCOPED_TRACE(c.name);
        test::runScenario(c.script);
        EXPECT_FALSE(fs::exists("temp.skv"));
        EXPECT_FALSE(fs::exists("name.skv"));
    }
}

TEST_F(SaveDialogTest, ASecondSaveReplacesTheFirstAndANameForTheTemporaryFileKeepsThePicture) {
    // Saves under one name twice, with more responses recorded in between, and answers once with y
    // and once with Y. The shot "again" is taken before the second save, so it is the chart that
    // chart.skv must hold in the end.
    auto r = test::runScenario(pausedChart() + save("chart", "y", "first") + "key enter\nwait 1\ntype ssss\nwait 1\n"
                               "type p\nwait 0.2\nshot again\n" + save("chart", "Y", "second") + save("TEMP", "", "temp"));
    EXPECT_TRUE(sameChart(picture("chart.skv"), r.shots.at("again")));
    // Without a difference between the two charts, the check above would pass even if the second
    // save had replaced nothing.
    EXPECT_FALSE(sameChart(r.shots.at("again"), r.shots.at("paused")));
    // Where file names ignore case, TEMP.skv and temp.skv are one file, and removing the temporary
    // one after the save would lose the picture. For the same reason the test cannot ask that
    // temp.skv be gone.
    ASSERT_TRUE(fs::exists("TEMP.skv"));
    EXPECT_TRUE(sameChart(picture("TEMP.skv"), r.shots.at("again")));
}

TEST_F(SaveDialogTest, AFailedSaveSaysWhyLeavesTheOlderFileAndThePauseGoesOn) {
    // The directory nodir does not exist in the fresh folder, so the file cannot be created there.
    // The key and shot after the save show what state the program went back to.
    auto r = test::runScenario(pausedChart() + save("nodir/x", "", "failed") + "type l\nwait 0.5\nshot after\n");
    const Screen& told = r.shots.at("failed-told");
#ifdef _WIN32  // the system's words for it, as Wine says them
    EXPECT_TRUE(showsLine(told, "File not saved as nodir/x.skv: Path not found.    press ENTER."));
#else
    EXPECT_TRUE(showsLine(told, "File not saved as nodir/x.skv: No such file or directory.    press ENTER."));
#endif
    EXPECT_TRUE(sameChart(r.shots.at("failed"), r.shots.at("paused")));
    EXPECT_TRUE(fs::exists("temp.skv"));
    // Eight columns take in the word and three blanks, so remains of a longer text behind it would
    // fail the check.
    EXPECT_EQ(test::rowText(r.shots.at("after"), 28, 16, 1, 8), "PAUSE   ");
}

// temp.skv only serves the listing: a failure to write it is told at once, above the
// listing, and the chart is still saved from the copy in memory.
TEST_F(SaveDialogTest, ATemporaryPictureThatCannotBeWrittenIsToldAtOnceAndTheChartIsSavedAllTheSame) {
    fs::create_directory("temp.skv");  // in the way of the temporary file
    std::ofstream("chart.skv") << "older";
    auto r = test::runScenario(pausedChart() + save("chart", "", "saved"));
#ifdef _WIN32  // in the system's words, whatever they are
    EXPECT_TRUE(showsLine(r.shots.at("saved-asked"), "temp.skv not written: "));
#else
    EXPECT_TRUE(showsLine(r.shots.at("saved-asked"), "temp.skv not written: Is a directory."));
#endif
    EXPECT_TRUE(showsLine(r.shots.at("saved-told"), "File saved as chart.skv.    press ENTER."));
    EXPECT_TRUE(sameChart(picture("chart.skv"), r.shots.at("paused")));
    EXPECT_TRUE(fs::is_directory("temp.skv"));
    EXPECT_TRUE(sameChart(r.shots.at("saved"), r.shots.at("paused")));  // from the copy in memory
}

#ifndef _WIN32
// On a full disk temp.skv is said to be missing before the listing, and neither it nor an
// empty file of that name is left; the save then says why it failed, and the older chart stays.
TEST_F(SaveDialogTest, AFullDiskIsToldWhenTheTemporaryPictureFailsAndLeavesNoEmptyFile) {
    test::FullDisk disk;
    SKV_NEED_FULL_DISK(disk);
    fs::current_path(disk.path());
    std::ofstream("dfull.skv") << "older";
    disk.fill();
    auto r = test::runScenario(pausedChart() + save("dfull", "", "failed"));
    EXPECT_TRUE(showsLine(r.shots.at("failed-asked"), "temp.skv not written: No space left on device."));
    EXPECT_TRUE(showsLine(r.shots.at("failed-told"), "File not saved as dfull.skv: No space left on device.    press ENTER."));
    EXPECT_FALSE(fs::exists("temp.skv"));
    EXPECT_EQ(bytes("dfull.skv"), "older");
    for (const auto& entry : fs::directory_iterator("."))
        EXPECT_NE(entry.path().extension(), ".part") << "a private file was left behind";
    fs::current_path(dir);
}
#endif

// Another session saving in the same folder rewrites temp.skv while this one waits at its
// questions; what this one saves, draws back and reports stays its own chart.
TEST_F(SaveDialogTest, AnotherSessionsTemporaryPictureNeverReplacesThisSessionsChart) {
    Screen other;
    other.fill(4);
    auto rewriteTemp = [&](const std::string& shot) {
        if (shot.ends_with("-asked")) {
            ASSERT_EQ(savePcxRegion(other, "temp.skv", 0, 0, 640, 415, 0, KitDisplay::ready), 0);
        }
    };
    auto r = test::runScenario(pausedChart() + save("mine", "", "saved") + "type s\nwait 1\nshot gave-asked\n" +
                                   "key enter\nwait 1\nshot gave-up\n",
                               rewriteTemp);
    const Screen& paused = r.shots.at("paused");
    EXPECT_TRUE(showsLine(r.shots.at("saved-told"), "File saved as mine.skv.    press ENTER."));
    EXPECT_TRUE(sameChart(picture("mine.skv"), paused));
    EXPECT_TRUE(sameChart(r.shots.at("saved"), paused));
    EXPECT_TRUE(sameChart(r.shots.at("gave-up"), paused));
    EXPECT_TRUE(fs::exists("temp.skv")) << "the other session's picture is not this one's to remove";
    for (const auto& entry : fs::directory_iterator("."))
        EXPECT_NE(entry.path().extension(), ".part") << "a private file was left behind";
}

#ifdef _WIN32
// Names the file system would turn into another file (a stream of an empty one, a file on
// another drive, a device) are refused at once with the rule they break; nothing is
// written under them and the pause goes on.
TEST_F(SaveDialogTest, ANameWindowsWouldTurnIntoAnotherFileIsRefusedBeforeAnythingIsWritten) {
    const std::pair<const char*, const char*> cases[] = {
        {"ab:cd", "Windows takes ':' for a hidden stream of another file"},
        {"c:drive", "c: names a drive: give a name in this folder"},
        {"x.", "Windows drops a dot or a space at the end of a name"},
        {"con", "CON is a device in Windows, with or without an extension"},
        {"aux.skv", "AUX is a device in Windows, with or without an extension"},
        {"CONIN$", "CONIN$ is a device in Windows, with or without an extension"},
    };
    for (const auto& [typed, reason] : cases) {
        auto r = test::runScenario(pausedChart() + "type s\nwait 1\ntype " + typed +
                                   "\nkey enter\nwait 1\nshot told\nkey space\nwait 0.5\nshot back\n");
        const std::string told = std::string("File not saved as ") + typed + ".skv: " + reason + ".    press ENTER.";
        EXPECT_TRUE(showsLine(r.shots.at("told"), told.substr(0, 80))) << typed;
        EXPECT_TRUE(sameChart(r.shots.at("back"), r.shots.at("paused"))) << typed;
        for (const auto& entry : fs::directory_iterator("."))
            EXPECT_EQ(entry.path().filename(), "temp.skv") << typed << " left " << entry.path();
    }
}
#endif

TEST_F(SaveDialogTest, TypedNordicLettersBecomeUtf8FileNames) {
    test::runScenario(pausedChart() + save("rød", "", "nordic"));
    // The two escaped bytes are ø in UTF-8. The literal is split before the d because d is a hex
    // digit and would be read as part of the escape.
    EXPECT_TRUE(fs::exists(pathFromUtf8("r\xC3\xB8" "d.skv")));
}

}  // namespace
}  // namespace skv
