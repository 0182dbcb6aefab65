// The one command line: the manual's SYNOPSIS and the help are the calls its declarations
// make; numbers are taken in the log's own forms only, seconds to the millisecond, the
// same for every command.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "command_line/program_command_line.h"
#include "logged_run.h"
#include "readers/commands/number_options.h"
#include "readers/commands/synopsis.h"

namespace skv {
namespace {

// Lies outside the scratch folders, so the commands under test can read it while their outputs go
// elsewhere.
const std::string fixture = std::string(SKALVENTOR_TEST_DATA) + "/session/fixture.csv";

// The reference for both the manual and the help: one string for each call, built from the
// declarations, so an option added there fails these tests until the manual's page has it too.
std::vector<std::string> programLines() {
    const ProgramCommandLine commandLine;
    std::vector<std::string> lines;
    for (const SynopsisLine& line : programSynopsis(commandLine.line())) lines.push_back(line.text());
    return lines;
}

// The words of a roff request line, quoted ones kept together.
std::vector<std::string> requestWords(const std::string& line) {
    // .OP "a b" c gives three words: .OP, a b and c. A quote sets inWord, so "" counts as an empty
    // word, while a run of spaces adds none.
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, inWord = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (c == ' ' && !quoted) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // The last word has no space after it to close it, so it is added here.
    if (inWord) words.push_back(word);
    return words;
}

// \- becomes a hyphen; \| and \& , which print no character of their own, are removed. So \-\-bin
// reads --bin, as in the declarations. Each replacement shortens the text, so the search from the
// start comes to an end.
std::string plain(std::string text) {
    for (const char* escape : {"\\-", "\\|", "\\&"})
        for (std::size_t at; (at = text.find(escape)) != std::string::npos;) text.replace(at, 2, escape[1] == '-' ? "-" : "");
    return text;
}

// The calls of the manual's SYNOPSIS, each on one line as it reads: .SY starts one, .OP is
// an optional option, .B and .I words, .BR, .RB and .IR pieces set close.
std::vector<std::string> manualSynopsis() {
    // If the manual can't be opened the loop does not run and the result is empty, which the
    // comparison with the declared calls then reports.
    std::ifstream manual(SKALVENTOR_MANUAL);
    std::vector<std::string> calls;
    std::string line;
    bool inSynopsis = false;
    while (std::getline(manual, line)) {
        // Each section heading decides anew, so the next .SH after SYNOPSIS ends the reading.
        if (line.rfind(".SH", 0) == 0) inSynopsis = line == ".SH SYNOPSIS";
        // Only request lines count; text lines are skipped. A kept line starts with a dot, so
        // requestWords gives at least one word and words[0] exists.
        if (!inSynopsis || line.empty() || line[0] != '.') continue;
        const std::vector<std::string> words = requestWords(line);
        const std::string request = words[0];
        const std::vector<std::string> args(words.begin() + 1, words.end());
        std::string piece;
        if (request == ".OP") {
            // .OP with \-\-wav and FILE gives [--wav FILE]; with a lone option the brackets hold
            // just that. at(0) throws for an .OP without arguments instead of reading past the
            // end.
            piece = "[" + args.at(0) + (args.size() > 1 ? " " + args[1] : "") + "]";
        } else if (request == ".BR" || request == ".RB" || request == ".IR" || request == ".RI") {
            // The alternating-font requests set their arguments without a space between them, so
            // they are joined as they are.
            for (const std::string& a : args) piece += a;
        } else {
            // Here the arguments are words of their own and get a space between them; .SY comes
            // this way too, with the program's name.
            for (const std::string& a : args) piece += (piece.empty() ? "" : " ") + a;
        }
        // Pieces that come before the first .SY have no call to join and are dropped; .YS only
        // closes a call and adds nothing.
        if (request == ".SY") calls.push_back(plain(piece));
        else if (request != ".YS" && !calls.empty()) calls.back() += " " + plain(piece);
    }
    return calls;
}

TEST(CommandLine, TheManualsSynopsisIsTheCallsTheDeclarationsMake) {
    const std::vector<std::string> made = programLines();
    // An ASSERT, because made[1] below needs the line to be there. The count is a lower bound, so
    // a new command does not break it.
    ASSERT_GE(made.size(), 9u);  // the window, headless, six commands, help and version
    // 58 is the length of the expected text, so the two have to be changed together. The cut falls
    // inside an option's name, so the rest of the line is left open.
    EXPECT_EQ(made[1].substr(0, 58), "skalventor --headless --script FILE [--wav FILE] [--every-");
    for (const char* headlessToo : {"[--subject TEXT]", "[--note TEXT]", "[--observer NAME]", "[--session-minutes M]"})
        EXPECT_NE(made[1].find(headlessToo), std::string::npos) << headlessToo;
    // The order of calls and of the options within each call counts too, not just which ones there
    // are.
    EXPECT_EQ(manualSynopsis(), made);
}

// The help's usage, its wrapped lines joined again: a new call starts at "skalventor".
std::vector<std::string> helpUsage(const std::vector<std::string>& words) {
    // Help is printed by read() itself, which then gives exit status 0. The usage is all that
    // comes before the first blank line.
    ProgramCommandLine commandLine;
    testing::internal::CaptureStdout();
    const auto status = commandLine.read(words);
    const std::string help = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    std::istringstream lines(help.substr(0, help.find("\n\n")));
    std::vector<std::string> calls;
    for (std::string line; std::getline(lines, line);) {
        // Skips the 7 characters of "Usage: " on the line that has them, then the indentation. A
        // continuation is joined with one space, which undoes the wrapping whatever its
        // indentation was. The first line has to start a call, since back() needs one.
        const std::size_t text = line.find_first_not_of(' ', line.rfind("Usage: ", 0) == 0 ? 7 : 0);
        if (line.compare(text, 10, "skalventor") == 0) calls.push_back(line.substr(text));
        else calls.back() += " " + line.substr(text);
    }
    return calls;
}

// The program's help shows all calls, a command's help only its own.
TEST(CommandLine, HelpShowsTheCallsTheDeclarationsMake) {
    EXPECT_EQ(helpUsage({"--help"}), programLines());
    EXPECT_EQ(helpUsage({"-h"}), programLines());
    const std::vector<std::string> all = programLines();
    for (const char* command : {"replay", "summary", "plot", "export", "agree", "study"}) {
        const std::string call = std::string("skalventor ") + command + " ";
        // The space at the end of call makes the command match as a whole word and not as the
        // beginning of a longer one.
        const auto line = std::find_if(all.begin(), all.end(), [&](const std::string& l) { return l.rfind(call, 0) == 0; });
        ASSERT_NE(line, all.end()) << command;
        EXPECT_EQ(helpUsage({command, "--help"}), std::vector<std::string>{*line});
    }
}

// Digits past the third decimal are accepted only as zeros: 0.0010 is 1 ms, 0.0015 is refused and
// not rounded. The upper limit is 1000000000 s, which is 10^12 ms, and one millisecond more is
// refused.
TEST(CommandLine, SecondsAreTakenToTheMillisecondInTheLogsForm) {
    const struct {
        const char* text;
        std::int64_t ms;
    } taken[] = {{"0", 0},        {"60", 60'000},   {"0.1", 100},         {"0.001", 1}, {"1.500", 1'500},
                 {"0.0010", 1},   {"2.25", 2'250},  {"1000000000", 1'000'000'000'000}, {"10.000000", 10'000}};
    for (const auto& t : taken) EXPECT_EQ(secondsOptionMs(t.text), t.ms) << t.text;
    // Forms that a general number parser would accept, such as 1e3, 0x10, +1 or nan, are refused
    // here, as are spaces, a leading zero, and a point without digits on both sides.
    for (const char* refused : {"0.0015", "0.0001", "1e3", "1E3", "0x10", " 1", "1 ", "+1", "-1", "-0", "01", ".5", "5.",
                                "", "nan", "inf", "1,5", "1000000000.001", "99999999999999999999"})
        EXPECT_EQ(secondsOptionMs(refused), std::nullopt) << refused;
}

// Every option in seconds, of every command: a time finer than the logs' milliseconds is
// refused as a wrong call, and one to the millisecond is taken.
TEST(CommandLine, EveryCommandRefusesSecondsFinerThanAMillisecond) {
    // Some of these calls name output files, r.png and f.svg, and the accepted value lets a
    // command go on to write them.
    test::InScratchDir dir;
    const struct {
        std::vector<std::string> call;  // the option's value goes last
    } options[] = {
        {{"summary", fixture, "--bin"}},
        {{"agree", fixture, fixture, "--bin"}},
        {{"agree", fixture, fixture, "--window"}},
        {{"replay", fixture, "--png", "r.png", "--until"}},
        {{"plot", fixture, "--out", "f.svg", "--from"}},
        {{"plot", fixture, "--out", "f.svg", "--to"}},
        {{"study", fixture, "--csv", "--bin"}},
        {{"study", fixture, "--csv", "--window"}},
    };
    // The option under test is the last word of the call, so its value can simply be added after
    // it, and the same word is looked for in the error text.
    for (const auto& o : options) {
        const std::string option = o.call.back();
        SCOPED_TRACE(o.call[0] + " " + option);
        std::vector<std::string> words = o.call;
        words.push_back("0.0015");
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(ProgramCommandLine().read(words), 2);
        // Both captures have to be ended before the next ones start, since Google Test allows one
        // capturer for each stream at a time.
        const std::string out = testing::internal::GetCapturedStdout(), err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(out, "");
        EXPECT_NE(err.find(option + ": '0.0015' is finer than the logs' milliseconds"), std::string::npos) << err;
        // Replaces the refused value, so the second call differs from the first in nothing else.
        words.back() = "0.002";
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        ProgramCommandLine().read(words);
        testing::internal::GetCapturedStdout();
        const std::string told = testing::internal::GetCapturedStderr();
        // Taken, whatever the command then makes of it (plot --to 0.002 has no recording in
        // its window, and a build may have no plot).
        EXPECT_EQ(told.find(option + ":"), std::string::npos) << told;
    }
}

// Numbers in any form the log would not write are refused; the log's own forms are taken.
TEST(CommandLine, NumbersTakeTheLogsStrictFormsOnly) {
    test::InScratchDir dir;
    // told is part of the expected error text, often just its beginning. Values with a space, like
    // " 1", stand for a quoted argument in a shell, which reaches the program with the space in
    // it.
    const struct {
        std::vector<std::string> words;
        const char* told;  // empty: taken
    } cases[] = {
        {{"--session-minutes", "0x1p-4"}, "--session-minutes: '0x1p-4' is not a number of minutes above 0"},
        {{"--session-minutes", "1e-1"}, "--session-minutes: '1e-1' is not"},
        {{"--session-minutes", "+1"}, "--session-minutes: '+1' is not"},
        {{"--session-minutes", "1000000001"}, "--session-minutes: '1000000001' is over 1000000000 minutes"},
        {{"export", fixture, "--bids", "ds", "--run", "+1"}, "--run: '+1' is not a whole number from 1 to 1000000"},
        {{"export", fixture, "--bids", "ds", "--run", " 1"}, "--run: ' 1' is not a whole number"},
        {{"export", fixture, "--bids", "ds", "--run", "1 "}, "--run: '1 ' is not a whole number"},
        {{"export", fixture, "--bids", "ds", "--run", "01"}, "--run: '01' is not a whole number"},
        {{"export", fixture, "--bids", "ds", "--run", "0x2"}, "--run: '0x2' is not a whole number"},
        {{"export", fixture, "--bids", "ds", "--run", "1000001"}, "--run: '1000001' is not a whole number"},
        {{"plot", fixture, "--out", "f.svg", "--reset", "+3"}, "--reset: '+3' is not a whole number"},
        {{"plot", fixture, "--out", "f.svg", "--reset", "3.0"}, "--reset: '3.0' is not a whole number"},
        {{"plot", fixture, "--out", "f.svg", "--size", "1e2x90"}, "--size: '1e2x90' is not WIDTHxHEIGHT"},
        {{"plot", fixture, "--out", "f.svg", "--size", "160x 90"}, "--size: '160x 90' is not WIDTHxHEIGHT"},
        {{"export", fixture, "--bids", "ds", "--age", "+3"}, "--age: '+3' is not a number, 0 or more"},
        {{"export", fixture, "--bids", "ds", "--age", "1e1"}, "--age: '1e1' is not a number"},
        {{"export", fixture, "--bids", "ds", "--age", "012"}, "--age: '012' is not a number"},
        {{"export", fixture, "--bids", "ds", "--age", "10."}, "--age: '10.' is not a number"},
        {{"export", fixture, "--bids", "ds", "--age", ".5"}, "--age: '.5' is not a number"},
        {{"export", fixture, "--bids", "ds", "--run", "7"}, ""},
        {{"export", fixture, "--bids", "ds", "--run", "8", "--age", "0.75"}, ""},
    };
    for (const auto& c : cases) {
        std::string call;
        for (const auto& w : c.words) call += w + " ";
        ProgramCommandLine commandLine;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const auto status = commandLine.read(c.words);
        testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        // An empty told has the terminating zero as its first character, which is false, so the
        // case counts as one to be accepted.
        if (*c.told) {
            EXPECT_EQ(status, 2) << call;
            EXPECT_NE(err.find(c.told), std::string::npos) << call << "\n" << err;
        } else {
            EXPECT_EQ(status, 0) << call << "\n" << err;
        }
    }
    // The accepted calls are carried out in full, not just parsed: the run number ends up in the
    // file's name.
    EXPECT_TRUE(std::filesystem::exists("ds/sub-rat7/beh/sub-rat7_task-observation_run-7_events.tsv"));
    // nullopt means that read() has not finished the program's work with an exit status, and the
    // settings are then taken from recorder(). 0.0625 is 2^-4, exact in a double, so EXPECT_EQ is
    // sound; it is also the value of 0x1p-4, which is refused above for its form.
    ProgramCommandLine minutes;
    EXPECT_EQ(minutes.read({"--session-minutes", "0.0625"}), std::nullopt);
    EXPECT_EQ(minutes.recorder().sessionMinutes, 0.0625);
}

// What belongs to one way of calling the program is refused with another.
TEST(CommandLine, OptionsOfAnotherModeAreAWrongCall) {
    // --observer is told differently by its place: before the command it is a known option that
    // excludes it, after the command it is a word the command does not expect. Each option here is
    // valid somewhere, so the error has to name the conflict.
    const struct {
        std::vector<std::string> words;
        const char* told;
    } cases[] = {
        {{"--headless"}, "--headless requires --script"},
        {{"--wav", "a.wav"}, "--wav requires --headless"},
        {{"--headless", "--script", "s", "--mute"}, "--mute excludes --headless"},
        {{"--log", "a.csv", "--no-log"}, "--log excludes --no-log"},
        {{"--observer", "Ann", "summary", fixture}, "summary excludes --observer"},
        {{"summary", fixture, "--observer", "Ann"}, "not expected: "},
        {{"summary", fixture, "--bin", "1", "--bin", "2"}, "--bin"},
        {{"replay", fixture}, "Exactly 1 option from [--skv,--png] is required"},
        {{"plot", fixture, "--out", "f.pdf", "--from", "30", "--to", "20"}, "--from: must be before --to"},
        {{"logs.csv"}, "not expected: logs.csv"},
    };
    for (const auto& c : cases) {
        ProgramCommandLine commandLine;
        testing::internal::CaptureStderr();
        // Status 2 stands for a wrong call throughout. Each call has to stop there, before any
        // output is made, which is why this test needs no scratch folder.
        EXPECT_EQ(commandLine.read(c.words), 2) << c.told;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.told), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace skv
