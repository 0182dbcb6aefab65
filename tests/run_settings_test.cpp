// The two questions before the chart, as they stand on rows 24 and 26.
#include <gtest/gtest.h>

#include "scenario.h"
#include "screen_reader.h"

namespace skv {
namespace {

using test::rowText;

// Leads from the program's start to the first question, leaving it unanswered.
const std::string toQuestions = "key enter\nkey space\nwait 0.1\n";

// One run passes both questions, with a shot before typing, after typing, at the second question
// and on the chart.
TEST(RunSettings, AskBothQuestionsWithTheDigitOneWhereEachAnswerGoes) {
    auto r = test::runScenario(toQuestions + "shot first\ntype 25\nwait 0.1\nshot typed\nkey enter\nwait 0.1\n"
                                             "shot second\ntype 4\nkey enter\nwait 0.5\nshot chart\n");
    const Screen& first = r.shots.at("first");
    EXPECT_EQ(rowText(first, 24, 16, 1, 32), "(Duration of record in minutes.)");
    EXPECT_EQ(rowText(first, 26, 16, 1, 38), "Antall minutter. (Kun hele minutter)? ");
    EXPECT_NE(test::cellColor(first, 26, 39, 16), -1);  // the 1, under the block cursor
    EXPECT_EQ(test::cellColor(first, 24, 1, 16), 3);
    // The prompt fills columns 1 to 38, so the answer begins at 39 and its 2 takes the place of
    // the offered 1.
    EXPECT_EQ(rowText(r.shots.at("typed"), 26, 16, 37, 40), "? 25");
    const Screen& second = r.shots.at("second");
    // The trailing blanks show that the longer first heading, 32 columns against 19, was wiped.
    EXPECT_EQ(rowText(second, 24, 16, 1, 41), "(Y axis increment.)                      ");
    EXPECT_EQ(rowText(second, 26, 16, 1, 18), "Y axis stigning.? ");
    EXPECT_NE(test::cellColor(second, 26, 19, 16), -1);
    // Columns 39 and 40 held the 25 of the first answer; nothing of it may remain.
    EXPECT_EQ(rowText(second, 26, 16, 20, 40), std::string(21, ' '));
    const Screen& chart = r.shots.at("chart");
    EXPECT_EQ(rowText(chart, 26, 16, 53, 74), "X akse = 25 minute(s).");
    EXPECT_EQ(chart.pixel(300, 100), 15);  // painted white by the kit
    EXPECT_EQ(chart.pixel(75, 390), 1);    // the start mark at 390
}

// An empty answer, 0.5 and -7 all become 1, 2.5 stays as it is despite the prompt's whole minutes,
// and 1e9 is cut to 100000.
TEST(RunSettings, SweepLengthsAreKeptWithinOneAndTheBound) {
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"", "X akse = 1 minute(s)."},       {"0.5", "X akse = 1 minute(s)."},
                 {"-7", "X akse = 1 minute(s)."},     {"2.5", "X akse = 2.5 minute(s)."},
                 {"1e9", "X akse = 100000 minute(s)."}};
    for (const auto& c : cases) {
        auto r = test::runScenario(test::toRecording(c.typed, "") + "wait 0.5\nshot a\n");
        std::string shown = c.shown;
        // The text starts at column 53, so its last column is 52 plus its length: 21 characters
        // end at 73.
        EXPECT_EQ(rowText(r.shots.at("a"), 26, 16, 53, 52 + static_cast<int>(shown.size())), shown) << c.typed;
    }
}

TEST(RunSettings, ABadAnswerIsAskedAgain) {
    // 12abc is refused at the first question and 3 answers it; 40000 is refused at the second and
    // 2 answers that.
    auto r = test::runScenario(toQuestions + "type 12abc\nkey enter\ntype 3\nkey enter\ntype 40000\nkey enter\n"
                                             "wait 0.1\nshot redo\ntype 2\nkey enter\nwait 0.3\nshot chart\n");
    // Two rows under the refused line (the one between keeps what scrolled there): "Overflow",
    // "Redo from start", the prompt again.
    const Screen& redo = r.shots.at("redo");
    // The row is searched for, as the refused answers scroll the screen; 0 means not found.
    int overflowRow = 0;
    for (int row = 1; row <= 29; ++row)
        if (rowText(redo, row, 16, 1, 8) == "Overflow") overflowRow = row;
    // Keeps overflowRow - 2 a real row, as rows count from 1.
    ASSERT_GT(overflowRow, 2);
    EXPECT_EQ(rowText(redo, overflowRow - 2, 16, 1, 23), "Y axis stigning.? 40000");
    EXPECT_EQ(rowText(redo, overflowRow + 1, 16, 1, 15), "Redo from start");
    EXPECT_EQ(rowText(redo, overflowRow + 2, 16, 1, 18), "Y axis stigning.? ");
    // The sweep is 3 minutes: nothing of the refused 12abc was kept, and the second question's
    // refusal left the first answer alone.
    EXPECT_EQ(rowText(r.shots.at("chart"), 26, 16, 53, 73), "X akse = 3 minute(s).");
}

}  // namespace
}  // namespace skv
