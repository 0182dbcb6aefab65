// The texts a recording's start row keeps are bounded when the program starts, so that
// every log it writes can be read again.
#include <gtest/gtest.h>

#include <fstream>

#include "logged_run.h"
#include "program_run.h"
#include "scenario.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

TEST(StartTexts, TextsAtTheBoundMakeALogEveryReaderTakesAndLongerOnesAreRefusedAtOnce) {
    test::InScratchDir dir;
    std::ofstream("run.script") << test::recording() + "wait 1\ntype s\nwait 0.5\nkey esc\n";
    // Each ";" is written as %3B and each quote doubled: the longest start row there is.
    const std::string longest(4000, ';'), quotes(4000, '"'), tooLong(131'000, ';');
    const test::ProgramRun recorded = test::runProgramIn(
        ".", {"--headless", "--script", "run.script", "--log", "long.csv", "--subject", longest, "--note", quotes,
              "--observer", longest, "--phase", quotes});
    ASSERT_TRUE(recorded.started);
    EXPECT_EQ(recorded.status, 0) << recorded.errors;
    for (const std::vector<std::string>& reader : {std::vector<std::string>{"summary", "long.csv"},
                                                   std::vector<std::string>{"study", "long.csv", "--csv"}}) {
        const test::ProgramRun read = test::runProgramIn(".", reader);
        EXPECT_EQ(read.status, 0) << reader[0] << ": " << read.errors;
    }

    const struct {
        const char* option;
        std::string text, said;
    } refused[] = {
        {"--note", tooLong, "skalventor: --note has 131000 characters; the log's start row keeps 4000 at the most\n"},
        {"--subject", std::string(4001, 'x'), "skalventor: --subject has 4001 characters; the log's start row keeps 4000 at the most\n"},
        {"--phase", std::string(4001, 'x'), "skalventor: --phase has 4001 characters; the log's start row keeps 4000 at the most\n"},
        // Characters, not bytes: 4000 letters of two bytes each are within the bound.
        {"--observer", [] { std::string s; for (int i = 0; i < 4001; ++i) s += "ø"; return s; }(),
         "skalventor: --observer has 4001 characters; the log's start row keeps 4000 at the most\n"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.option);
        const test::ProgramRun run =
            test::runProgramIn(".", {"--headless", "--script", "run.script", "--log", "refused.csv", r.option, r.text});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.errors.substr(0, r.said.size()), r.said);
        EXPECT_FALSE(fs::exists("refused.csv"));
    }
}

}  // namespace
}  // namespace skv
