// A log whose every text field (subject, note, observer, the chart's name, the file's own
// name) holds escape sequences and line breaks, through every reader: nothing reaches the
// terminal raw, and a line break cannot forge a line of a report.
#include <gtest/gtest.h>

#include <fstream>

#include "logged_run.h"
#include "program_run.h"
#include "readers/figure/figure_render.h"
#include "scenario.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

// The first raw control byte (C0 but the line end, DEL, C1 as UTF-8) in `text`, described.
std::string firstRawControl(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool c1 = c == 0xC2 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80;
        if ((c < 0x20 && c != '\n') || c == 0x7F || c1)
            return "byte " + std::to_string(c) + " at " + std::to_string(i) + " in: " + text;
    }
    return "";
}

const std::string title = "\x1b]0;owned\x07";
const std::string logName = "rat\x1b[2J" + title + ".csv";

TEST(ShownLog, EscapeSequencesInEveryTextFieldReachNoTerminalRaw) {
    test::InScratchDir dir;
    std::ofstream("run.script") << test::recording() + "wait 1\ntype sxs\nwait 5\nkey esc\n";
    const test::ProgramRun recorded = test::runProgramIn(
        ".", {"--headless", "--script", "run.script", "--log", logName, "--subject", "rat 7" + title, "--note",
              "\x1b[2J\x1b[H\x9b" "31m", "--observer", "Ann\nblack: total count 100.0 %\r", "--session-minutes", "0.05"});
    ASSERT_TRUE(recorded.started);
    ASSERT_EQ(recorded.status, 0) << recorded.errors;
    // The same log with a bad field, quoted in the reader's message.
    std::string text = test::readText(logName);
    const std::size_t response = text.find(",response,black,1,");
    ASSERT_NE(response, std::string::npos);
    text.replace(response + 16, 1, "\x1b[31m1");
    std::ofstream("bad\x1b[2J.csv", std::ios::binary) << text;

    struct Call {
        const char* what;
        std::vector<std::string> args;
    };
    std::vector<Call> calls = {
        {"summary", {"summary", logName}},
        {"agree with itself", {"agree", logName, logName}},
        {"replay", {"replay", logName, "--png", "chart.png"}},
        {"export", {"export", logName, "--bids", "study"}},
        {"study's table, with a bad log", {"study", logName, "bad\x1b[2J.csv", "--csv"}},
        {"a bad field", {"summary", "bad\x1b[2J.csv"}},
        {"an argument", {"summary", logName, "--bin", "\x1b[2J"}},
        {"a subject of the wrong kind", {"--subject", "x", "--bogus\x1b]0;x\x07"}},
    };
    if (figuresInThisBuild()) {
        calls.push_back({"plot", {"plot", logName, "--out", "figure.png"}});
        calls.push_back({"study", {"study", logName, "--out", "study.png"}});
    }
    for (const Call& call : calls) {
        SCOPED_TRACE(call.what);
        const test::ProgramRun run = test::runProgramIn(".", call.args);
        ASSERT_TRUE(run.started);
        EXPECT_EQ(firstRawControl(run.output), "");
        EXPECT_EQ(firstRawControl(run.errors), "");
        EXPECT_EQ(run.output.find("\nblack: total count 100.0 %"), std::string::npos) << run.output;
    }
    // What is shown says what the log holds.
    const test::ProgramRun agreed = test::runProgramIn(".", {"agree", logName, logName});
    EXPECT_NE(agreed.output.find("(observer Ann\\nblack: total count 100.0 %\\r)"), std::string::npos) << agreed.output;
    const test::ProgramRun studied = test::runProgramIn(".", {"study", logName, "--csv"});
    EXPECT_NE(studied.output.find(",Ann\\nblack: total count 100.0 %\\r,"), std::string::npos) << studied.output;
    const test::ProgramRun summary = test::runProgramIn(".", {"summary", logName});
    EXPECT_NE(summary.output.find("chart saved as rat\\x1b[2J\\x1b]0;owned\\x07.skv"), std::string::npos)
        << summary.output;
}

}  // namespace
}  // namespace skv
