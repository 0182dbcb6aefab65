/*
 * Checks runCommand, which carries out dir itself, refuses other commands, and writes to both the
 * console's screen and the host's terminal copy. Most tests make a fresh directory current, put
 * files in it, run a command and compare terminal lines, screen rows and the cursor. Paging is
 * driven by a host script of waits, keys and named shots, which an observer keeps for inspection
 * after the command returns. The last tests call the pattern matcher and the listing's formatting
 * functions directly, without files or a host.
 */
#include "console/command_interpreter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "capture_host.h"
#include "console/directory_listing.h"
#include "console/file_pattern.h"
#include "console/runtime_error.h"
#include "host/system/utf8_path.h"
#include "portable.h"
#include "screen_reader.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

// A fresh directory made current for one test, and the old one given back after.
class CurrentDirectory {
public:
    // previous_ is declared first and so is read first, before the constructor's body changes the
    // current directory.
    CurrentDirectory() : previous_(fs::current_path()), path_(test::makeUniqueDirectory("skv-listing-")) {
        fs::current_path(path_);
    }
    // The old directory is made current before the removal, because some systems refuse to delete
    // a directory in use. A failed removal is ignored so that it does not throw from the
    // destructor.
    ~CurrentDirectory() {
        fs::current_path(previous_);
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path previous_, path_;
};

void writeFile(const std::string& utf8Name, std::size_t size) {
    // Binary mode keeps the size exact, and the temporary stream closes the file before a listing
    // can look at it.
    std::ofstream(pathFromUtf8(utf8Name), std::ios::binary) << std::string(size, 'x');
}

// Files f100.skv, f101.skv ... of one byte each.
void writeNumberedFiles(int count) {
    // Counting from 100 keeps every number at three digits for the counts used here, so the order
    // by name is also the order by number: 60 files run from f100 to f159.
    for (int i = 0; i < count; ++i) writeFile(std::string("f").append(std::to_string(100 + i)).append(".skv"), 1);
}

// Splits at CR LF. Text after the last line end counts as a line, but a final line end adds no
// empty one: "a\r\n" gives one line, "a\r\nb" two.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// The search resumes one character after each hit, so overlapping matches count too.
int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class CommandInterpreterTest : public ::testing::Test {
protected:
    explicit CommandInterpreterTest(std::string_view script = "") : host(script) {
        console.setScreenMode(ScreenMode::mode640x480);
    }
    // Every run writes on the same console, so the cursor carries on from one command to the next;
    // the terminal copy also grows until a test clears it.
    CommandCall run(std::string_view command) { return runCommand(command, console, host, sound); }
    std::vector<std::string> terminalLines() const { return linesOf(host.terminal); }
    std::string screenRow(int row) { return test::rowText(host.screen(), row, 16); }

    // The order of these members matters: the directory is current before the rest is built and is
    // removed after the rest is gone, and the console and the sound are built on the host declared
    // above them.
    CurrentDirectory directory;
    test::CaptureHost host;
    Console console{host.screen()};
    Sound sound{host};
};

// The order ignores letter case, or Chart would come before a. The text file and the directory
// named folder.skv must not appear, and the sizes add up to 1 + 10 + 7 + 4096 + 20352 = 24466.
TEST_F(CommandInterpreterTest, ListsTheMatchingFilesSortedWithTheirSizesAndATotal) {
    writeFile("temp.skv", 20352);
    writeFile("a.skv", 10);
    writeFile("r\xC3\xB8" "d.skv", 4096);  // rød.skv
    writeFile("Chart.SKV", 7);
    writeFile("a-name-too-long-for-eight-dot-three.skv", 1);
    writeFile("notes.txt", 5);
    fs::create_directory("folder.skv");

    run("dir *.skv /p");

    const std::vector<std::string> lines = terminalLines();
    // Three heading lines, six for the five files, as the long name takes two, and two footer
    // lines.
    ASSERT_EQ(lines.size(), 11u) << host.terminal;
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], " Directory of " + directory.path().string());
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "a-name-too-long-for-eight-dot-three.skv");
    EXPECT_EQ(lines[4].substr(0, 22), "                     1");
    EXPECT_EQ(lines[5].substr(0, 22), "a        skv        10");
    EXPECT_EQ(lines[6].substr(0, 22), "Chart    SKV         7");
    EXPECT_EQ(lines[7].substr(0, 23), "r\xC3\xB8" "d      skv      4096");  // ø is two bytes here
    EXPECT_EQ(lines[8].substr(0, 22), "temp     skv     20352");
    EXPECT_EQ(lines[9], "        5 file(s)       24466 bytes");
    // The free space differs between machines, so only its place is checked: the number ends
    // before column 29, and the next line makes sure that there is one.
    EXPECT_EQ(lines[10].substr(29), " bytes free");
    EXPECT_LT(lines[10].find_first_not_of(' '), 29u);

    // The screen shows the name in the code page, from the console's cursor on.
    EXPECT_EQ(screenRow(8).substr(0, 22), "r\x9B" "d      skv      4096");
    EXPECT_EQ(screenRow(9).substr(0, 22), "temp     skv     20352");
    // Eleven lines from row 1 on leave the cursor on row 12.
    EXPECT_EQ(console.state().cursorRow, 12);
    EXPECT_EQ(console.state().cursorColumn, 1);
    EXPECT_EQ(host.elapsedMs(), 0) << "a short listing has nothing to wait for";
}

#ifndef _WIN32
// Names may hold control bytes (not on Windows, whose file names cannot): on the screen each shows as its glyph on the name's own
// row, and the terminal copy shows the same symbols, never the raw bytes.
TEST_F(CommandInterpreterTest, ControlBytesInNamesShowAsGlyphsAndNeverReachTheTerminal) {
    writeFile("a\x1b[2J.skv", 1);  // would clear a terminal
    writeFile("b\rXX.skv", 2);
    writeFile("c\nd.skv", 3);
    writeFile("e\bf\x7f.skv", 4);
    writeFile("g\x1b]0;t\x07.skv", 5);  // would retitle a terminal

    run("dir *.skv /p");

    // The rows read back hold the control characters themselves as code page bytes, one cell each,
    // in the name's eight columns.
    EXPECT_EQ(screenRow(4).substr(0, 12), "a\x1b[2J    skv");
    EXPECT_EQ(screenRow(5).substr(0, 12), "b\rXX     skv");
    EXPECT_EQ(screenRow(6).substr(0, 12), "c\nd      skv");
    EXPECT_EQ(screenRow(7).substr(0, 12), "e\bf\x7f     skv");
    EXPECT_EQ(screenRow(8).substr(0, 12), "g\x1b]0;t\x07  skv");
    EXPECT_EQ(screenRow(9).substr(0, 9), "        5");
    // Three heading rows, five names and two footer rows are ten; a line break acted on inside a
    // name would push the cursor further down.
    EXPECT_EQ(console.state().cursorRow, 11) << "one row per name";

    for (std::size_t i = 0; i < host.terminal.size(); ++i) {
        const auto byte = static_cast<unsigned char>(host.terminal[i]);
        // CR and LF end the terminal's lines, so this loop cannot judge them; the name with a CR
        // in it is compared with its symbol below.
        if (byte == '\r' || byte == '\n') continue;
        EXPECT_TRUE(byte >= 0x20 && byte != 0x7f) << "raw byte " << int(byte) << " at " << i;
    }
    const std::vector<std::string> lines = terminalLines();
    ASSERT_EQ(lines.size(), 10u) << host.terminal;
    // Each symbol takes three bytes in UTF-8 but one column, so the 12 columns become 14 bytes
    // here and 16 for the name with two symbols.
    EXPECT_EQ(lines[3].substr(0, 14), "a\u2190[2J    skv");
    EXPECT_EQ(lines[4].substr(0, 14), "b\u266aXX     skv");
    EXPECT_EQ(lines[6].substr(0, 16), "e\u25d8f\u2302     skv");
}
#endif

TEST_F(CommandInterpreterTest, ANameOrPatternInAnyLetterCaseAndSwitchesWithoutBlanks) {
    writeFile("TEMP.SKV", 3);
    for (const char* command : {"DIR *.skv", "dir/p *.SKV", "Dir *.sKv/P", "dir temp.skv"}) {
        host.terminal.clear();
        run(command);
        // The name is shown as the directory has it, in capitals, whatever case the command used.
        EXPECT_EQ(count(host.terminal, "TEMP     SKV"), 1) << command << "\n" << host.terminal;
    }
}

// The message stands in place of the footer: no count and no free space follow it.
TEST_F(CommandInterpreterTest, NoMatchingFileSaysFileNotFoundUnderTheHeading) {
    writeFile("notes.txt", 5);
    run("dir *.skv /p");
    const std::vector<std::string> expected = {"", " Directory of " + directory.path().string(), "",
                                               "File not found"};
    EXPECT_EQ(terminalLines(), expected);
}

TEST_F(CommandInterpreterTest, AnythingButDirIsABadCommand) {
    // Starting on row 4, three refusals of one row each bring the cursor to row 7.
    console.locate(4, 1);
    // "dirx" shows that the command word must end after dir, although a switch may follow it
    // directly, as in "dir/p".
    for (const char* command : {"type temp.skv", "dirx", "del *.skv"}) {
        host.terminal.clear();
        run(command);
        EXPECT_EQ(host.terminal, "Bad command or file name\r\n") << command;
    }
    EXPECT_EQ(screenRow(4).substr(0, 24), "Bad command or file name");
    EXPECT_EQ(console.state().cursorRow, 7);
}

// The message names the offending word, and nothing is listed, not even for the valid pattern in
// front of it.
TEST_F(CommandInterpreterTest, UnknownSwitchesAndASecondPatternAreRefused) {
    writeFile("a.skv", 1);
    run("dir *.skv /w");
    EXPECT_EQ(host.terminal, "Invalid switch - /w\r\n");
    host.terminal.clear();
    run("dir *.skv b.skv");
    EXPECT_EQ(host.terminal, "Too many parameters - b.skv\r\n");
}

// The tail is a length byte, "/C ", the command and a CR. The length counts neither itself nor the
// CR, so 124 bytes give 3 + 124 = 127, the most that is accepted; one more byte would make 128.
TEST_F(CommandInterpreterTest, ACommandOf124BytesRunsAnd125IsAnIllegalFunctionCall) {
    const std::string command124 = "dir " + std::string(120, 'q');
    CommandCall call = run(command124);
    ASSERT_EQ(call.tail.size(), 1 + 3 + 124 + 1u);
    EXPECT_EQ(static_cast<unsigned char>(call.tail[0]), 127);
    EXPECT_EQ(call.tail.substr(1, 3), "/C ");
    EXPECT_EQ(call.tail.substr(4, 124), command124);
    EXPECT_EQ(call.tail.back(), '\r');
    // The 120 letters are a legal pattern that matches nothing, which shows that the command did
    // run.
    EXPECT_NE(host.terminal.find("File not found"), std::string::npos);

    // Cleared so that the check at the end can tell that the longer command was refused before it
    // wrote anything.
    host.terminal.clear();
    try {
        run(command124 + "q");
        FAIL() << "a 125-byte command ran";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.code, ErrorCode::illegalFunctionCall);
    }
    EXPECT_EQ(host.terminal, "") << "nothing runs";
}

TEST_F(CommandInterpreterTest, AnEmptyCommandHasAnEmptyTailAndDoesNothing) {
    CommandCall call = run("");
    // An empty command has no "/C " either: just a zero length and the CR. The explicit size is
    // needed because the literal starts with a NUL, which would otherwise end the string at once.
    EXPECT_EQ(call.tail, std::string("\0\r", 2));
    EXPECT_EQ(host.terminal, "");
    EXPECT_EQ(console.state().cursorRow, 1);
}

// Restores COMSPEC as it was before the test.
class SavedComspec {
public:
    // The value is copied, because a later change of the environment may invalidate the pointer
    // that getenv returns. An empty optional means that the variable was not set, which is not the
    // same as set to nothing.
    SavedComspec() {
        if (const char* value = std::getenv("COMSPEC")) saved_ = value;
    }
    ~SavedComspec() {
        if (saved_) test::setEnvironment("COMSPEC", *saved_);
        else test::unsetEnvironment("COMSPEC");
    }

private:
    std::optional<std::string> saved_;
};

TEST_F(CommandInterpreterTest, TheInterpreterComesFromComspecOrIsTheDefault) {
    SavedComspec saved;
    test::setEnvironment("COMSPEC", "C:\\DOS\\COMMAND.COM");
    EXPECT_EQ(run("dir").interpreterPath, "C:\\DOS\\COMMAND.COM");
    test::unsetEnvironment("COMSPEC");
    EXPECT_EQ(run("dir").interpreterPath, "\\COMMAND.COM");
}

// The name is matched with its case, without leading blanks and with the '=' straight after it, so
// COMSPECX does not count. Of two entries the first wins, and an empty value is returned as it is:
// the default is only for a missing entry.
TEST(InterpreterPath, TakesTheFirstEntryThatBeginsWithExactlyComspec) {
    const char* const upperOnly[] = {"comspec=lower", "COMSPECX=y", "COMSPEC=first", "COMSPEC=second", nullptr};
    EXPECT_EQ(interpreterPath(upperOnly), "first");
    const char* const none[] = {"PATH=/bin", "Comspec=x", " COMSPEC=y", nullptr};
    EXPECT_EQ(interpreterPath(none), "\\COMMAND.COM");
    const char* const empty[] = {"COMSPEC=", nullptr};
    EXPECT_EQ(interpreterPath(empty), "");
}

TEST_F(CommandInterpreterTest, StopsNotesStillPlayingBeforeTheChildRuns) {
    sound.playNotes("l23 abcdefg");  // returns with the last note still sounding
    // Were the last note already over, the check after the command would pass without proving
    // anything.
    ASSERT_TRUE(sound.player().playing());
    run("dir");
    EXPECT_FALSE(sound.player().playing());
}

TEST_F(CommandInterpreterTest, OutputEndingOnTheLastRowIsFollowedByANewline) {
    // With the heading and the footer, 40 files make 45 lines, more than the screen's 30 rows.
    writeNumberedFiles(40);
    run("dir *.skv");
    // The listing scrolled the whole screen; the console's newline then scrolls its window.
    EXPECT_EQ(console.state().cursorRow, 29);
    EXPECT_EQ(console.state().cursorColumn, 1);
    EXPECT_NE(screenRow(28).find("bytes free"), std::string::npos) << screenRow(28);
    // Without /p the listing runs through, however long it is.
    EXPECT_EQ(count(host.terminal, "Press any key"), 0);
    EXPECT_EQ(host.elapsedMs(), 0);
}

// Paging: the screen is 30 rows; the heading written before the command stays on row 1.
class PagedListingTest : public CommandInterpreterTest {
protected:
    // One key for each of the two prompts, with half a second before each. The shots are taken
    // just before the keys, while the prompts still show.
    PagedListingTest() : CommandInterpreterTest("wait 0.5\nshot first\nkey space\nwait 0.5\nshot second\ntype q\n") {
        // The observer gets a reference to the screen, so it keeps a copy; later output would
        // otherwise alter the earlier shot.
        host.setShotObserver([this](const std::string& name, const Screen& screen) { shots[name] = screen; });
        writeNumberedFiles(60);
        console.printText("Files with .SKV extention.", LineEnding::newline);
    }
    std::string shotRow(const std::string& shot, int row) { return test::rowText(shots.at(shot), row, 16); }

    std::map<std::string, Screen> shots;
};

TEST_F(PagedListingTest, WaitsForAKeyAfterEveryFullScreen) {
    // The 65 lines are 3 of heading, 60 files and 2 of footer. Starting on row 2, the heading ends
    // on row 4, so f100 lands on row 5 and f124 on row 29, with the prompt on row 30.
    run("dir *.skv /p");
    // 65 lines: 28 fill rows 2 to 29, 29 more, then the last 8.
    EXPECT_EQ(count(host.terminal, "Press any key to continue . . .\r\n"), 2);
    EXPECT_GE(host.elapsedMs(), 1000) << "both prompts waited for their key";
    // Both keys were taken by the prompts and none is left for whatever reads the keyboard next.
    EXPECT_EQ(host.pendingKeys(), 0u);

    ASSERT_EQ(shots.count("first"), 1u);
    EXPECT_EQ(shotRow("first", 1).substr(0, 26), "Files with .SKV extention.");
    EXPECT_EQ(shotRow("first", 2), std::string(80, ' '));
    EXPECT_EQ(shotRow("first", 3).substr(0, 14), " Directory of ");
    EXPECT_EQ(shotRow("first", 5).substr(0, 12), "f100     skv");
    EXPECT_EQ(shotRow("first", 29).substr(0, 12), "f124     skv");
    EXPECT_EQ(shotRow("first", 30).substr(0, 31), "Press any key to continue . . .");
    // The second page: 29 new lines and its prompt; the first prompt has scrolled away.
    EXPECT_EQ(shotRow("second", 1).substr(0, 12), "f125     skv");
    EXPECT_EQ(shotRow("second", 29).substr(0, 12), "f153     skv");
    EXPECT_EQ(shotRow("second", 30).substr(0, 31), "Press any key to continue . . .");

    // Each name exactly once: no line is lost or repeated where a page turns.
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(count(host.terminal, "f" + std::to_string(100 + i) + "     skv"), 1) << i;
    EXPECT_NE(host.terminal.find("       60 file(s)"), std::string::npos);
}

TEST(PagedListing, AKeyHeldDownTurnsOnePageNotAll) {
    CurrentDirectory directory;
    writeNumberedFiles(60);
    // One press of s followed by its repeats, then a shot, then a space as a fresh press for the
    // second prompt.
    test::CaptureHost host("wait 0.5\ntype s\nrepeat ssssssssss\nwait 0.5\nshot held\nkey space\n");
    std::map<std::string, Screen> shots;
    host.setShotObserver([&](const std::string& name, const Screen& screen) { shots[name] = screen; });
    Console console(host.screen());
    console.setScreenMode(ScreenMode::mode640x480);
    Sound sound(host);
    // Nothing was printed beforehand, so the listing starts on row 1 and its first page holds 29
    // lines, ending with f125. The second therefore ends with f154, one name later than in the
    // fixture above.
    runCommand("dir *.skv /p", console, host, sound);
    // The press turned the first page; its repeats left the second prompt waiting.
    EXPECT_EQ(test::rowText(shots.at("held"), 29, 16).substr(0, 12), "f154     skv");
    EXPECT_EQ(test::rowText(shots.at("held"), 30, 16).substr(0, 31), "Press any key to continue . . .");
}

// The script is empty and the host reports redirected input, so no key will ever come. The prompts
// are still written, but the listing goes on to its footer without one.
TEST(PagedListing, RunsOutOfRedirectedInputWithoutHanging) {
    CurrentDirectory directory;
    writeNumberedFiles(60);
    test::CaptureHost host("");
    Console console(host.screen());
    console.setScreenMode(ScreenMode::mode640x480);
    Sound sound(host);
    runCommand("dir *.skv /p", console, host, sound);
    EXPECT_EQ(count(host.terminal, "Press any key to continue . . ."), 2);
    EXPECT_NE(host.terminal.find("       60 file(s)"), std::string::npos);
}

// The break is echoed as ^C right after the prompt. The first page ends with f125, so the absence
// of f140 and of the footer shows that no second page followed.
TEST(PagedListing, CtrlBreakAtThePromptBreaksTheListingOff) {
    CurrentDirectory directory;
    writeNumberedFiles(60);
    test::CaptureHost host("wait 0.1\nkey ctrl-break\n");
    Console console(host.screen());
    console.setScreenMode(ScreenMode::mode640x480);
    Sound sound(host);
    runCommand("dir *.skv /p", console, host, sound);
    EXPECT_NE(host.terminal.find("Press any key to continue . . .^C\r\n"), std::string::npos);
    EXPECT_EQ(host.terminal.find("f140"), std::string::npos);
    EXPECT_EQ(host.terminal.find("file(s)"), std::string::npos);
}

// Names and patterns are in the console's code page, where ø and å are single bytes.
struct PatternCase {
    const char* name;
    const char* pattern;
    bool matches;
};

// "*.*" also takes a name without a dot, while "*." does not match README. A question mark needs
// exactly one character, so "?.skv" matches neither ab.skv nor .skv. Letter case is ignored for
// the Nordic letters as well.
TEST(FilePattern, StarsQuestionMarksAndLetterCase) {
    const PatternCase cases[] = {
        {"temp.skv", "*.skv", true},
        {"TEMP.SKV", "*.skv", true},
        {"temp.skvx", "*.skv", false},
        {"temp.sk", "*.skv", false},
        {"a.b.skv", "*.skv", true},
        {"a.skv", "?.skv", true},
        {"ab.skv", "?.skv", false},
        {".skv", "?.skv", false},
        {"README", "*.*", true},
        {"README", "*.", false},
        {"abc", "a*b*c", true},
        {"abbbc", "a*b*c", true},
        {"acb", "a*b*c", false},
        {"r\x9B" "d.skv", "R\x9D" "D.SKV", true},  // ø against Ø
        {"\x86" "r.skv", "\x8F" "R.*", true},       // å against Å
        {"x", "", false},
        {"", "*", true},
    };
    for (const PatternCase& c : cases)
        EXPECT_EQ(matchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

struct LineCase {
    const char* name;
    FileStamp stamp;
    std::vector<std::string> lines;
};

// The stamp is given as day, month, year, hour, minute. Hour 0 prints as 12 with an a and 12:30 as
// 12 with a p. A name is split into columns only when it has one dot with at most eight characters
// before it and one to three after; others stay whole, up to 12 characters, and from 13 on the
// size moves to a line of its own.
TEST(DirectoryListing, FileLinesKeepTheirColumnsForEveryKindOfName) {
    const std::string long79(79, 'n');
    const LineCase cases[] = {
        {"temp.skv", {14, 3, 1994, 9, 5}, {"temp     skv       100 14-03-94   9:05a"}},
        {"README", {1, 1, 2000, 0, 0}, {"README             100 01-01-00  12:00a"}},
        {"noon.skv", {31, 12, 2024, 12, 30}, {"noon     skv       100 31-12-24  12:30p"}},
        {"late.skv", {31, 12, 2024, 23, 59}, {"late     skv       100 31-12-24  11:59p"}},
        {"a.b.skv", {14, 3, 1994, 13, 0}, {"a.b.skv            100 14-03-94   1:00p"}},
        {"twelve.chars", {14, 3, 1994, 13, 0}, {"twelve.chars       100 14-03-94   1:00p"}},
        {"thirteen.char", {14, 3, 1994, 13, 0}, {"thirteen.char", "                   100 14-03-94   1:00p"}},
        {"abc.", {14, 3, 1994, 13, 0}, {"abc.               100 14-03-94   1:00p"}},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(fileLines({c.name, 100, c.stamp}), c.lines) << c.name;
    }
    // A name longer than a line wraps into whole lines of 79 columns.
    const std::vector<std::string> wrapped = fileLines({long79 + "xy.skv", 5, {}});
    // The name has 85 characters: 79 on the first line, the other 6 on the second, and the size
    // and date on the third.
    ASSERT_EQ(wrapped.size(), 3u);
    EXPECT_EQ(wrapped[0], long79);
    EXPECT_EQ(wrapped[1], "xy.skv");
}

// The path is cut at its front, where "..." takes the place of what is dropped. The label and the
// dots use 17 of the 79 columns, which leaves the last 62 characters of the path.
TEST(DirectoryListing, ALongPathKeepsItsEndWithinTheLine) {
    const std::string path = "/" + std::string(100, 'p') + "/charts";
    const std::vector<std::string> heading = listingHeading(path);
    ASSERT_EQ(heading.size(), 3u);
    EXPECT_EQ(heading[1].size(), 79u);
    EXPECT_EQ(heading[1].substr(0, 17), " Directory of ...");
    EXPECT_EQ(heading[1].substr(heading[1].size() - 7), "/charts");
}

// The total is 20000 + 352 = 20352. The free bytes are passed in, so unlike in the listing tests
// the whole line can be compared.
TEST(DirectoryListing, TheFooterAlignsTheTotalAndTheFreeBytes) {
    const std::vector<ListedFile> files = {{"a", 20000, {}}, {"b", 352, {}}};
    const std::vector<std::string> expected = {"        2 file(s)       20352 bytes",
                                               "                    123456789 bytes free"};
    EXPECT_EQ(listingFooter(files, 123456789), expected);
}

}  // namespace
}  // namespace skv
