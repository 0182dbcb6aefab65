// The status line prints again only what changed, and reads as the whole line printed
// afresh whatever drew over it.
#include "recorder/status_line.h"

#include <gtest/gtest.h>

#include <cstring>

#include "host/script/script_host.h"
#include "scenario.h"
#include "screen_reader.h"

namespace skv {
namespace {

using test::recording;
using test::runScenario;

std::string statusText(const Screen& s) { return test::rowText(s, 26, 16, 1, 74); }

// The count and the curve's step of one response are on the screen together: the first
// shot comes 1 ms after the pass that acted on the key, before any later pass.
TEST(StatusLine, ACountShowsInThePassThatCountedIt) {
    auto r = runScenario(recording() + "wait 2\ntype s\nwait 0.001\nshot black\nwait 1\ntype x\nwait 0.001\nshot red\n");
    const std::string black = statusText(r.shots.at("black"));
    EXPECT_EQ(black.substr(22, 23), "Responser: s = 1 x = 0 ") << black;
    const std::string red = statusText(r.shots.at("red"));
    EXPECT_EQ(red.substr(22, 23), "Responser: s = 1 x = 1 ") << red;
    // The black step at 2 s (x 107), from 390 up to 389, is in the same shot as its count.
    EXPECT_EQ(r.shots.at("black").pixel(107, 389), 0);
}

// Row 26 drawn over by something else, and the line afterwards: it must read whole, every
// cell a glyph, with no stroke of a curve or a marker left in its cells.
TEST(StatusLine, ReadsWholeAfterSomethingDrewOverIt) {
    const struct {
        const char* what;
        const char* yStep;
        const char* script;
        const char* seconds;
        const char* counts;
    } cases[] = {
        {"the pause blanks the row", "0", "wait 3\ntype s\nwait 0.5\ntype p\nwait 1\nkey enter\nwait 0.5\n", "Sek = 4 ",
         "Responser: s = 1 x = 0 "},
        // Each response lowers the pen 2 px: fourteen take the black curve from 390 through
        // the row (y 400 to 415) to 418, its steps at x 107, in the cell of "Sek"'s k.
        {"a curve's steps run down through the row", "-3", "wait 2\ntype ssssssssssssss\nwait 2\n", "Sek = 4 ",
         "Responser: s = 14 x = 0 "},
        // The red pen at 418, its marker up to 408 at x 115, under the first blank after "Sek =".
        {"a marker reaches into the row", "-3", "wait 2\ntype xxxxxxxxxxxxxx\nwait 1\ntype m\nwait 1\n", "Sek = 4 ",
         "Responser: s = 0 x = 14 "},
    };
    for (const auto& c : cases) {
        auto r = runScenario(recording("1", c.yStep) + c.script + "shot a\n");
        const std::string row = statusText(r.shots.at("a"));
        EXPECT_EQ(row.substr(0, 8), "Min = 0 ") << c.what << ": " << row;
        EXPECT_EQ(row.substr(11, 8), c.seconds) << c.what << ": " << row;
        EXPECT_EQ(row.substr(22, std::strlen(c.counts)), c.counts) << c.what << ": " << row;
        EXPECT_EQ(row.substr(52, 21), "X akse = 1 minute(s).") << c.what << ": " << row;
    }
}

// One program keeps what its line shows; the other forgets it before every pass and so
// prints the whole line each time. Their screens and cursors must agree after every step,
// whichever values change width, spill over into the next part or run off the row, and
// whatever is scribbled over the row between passes.
class StatusLineParts : public ::testing::Test {
protected:
    struct Program {
        Program() {
            p.console.setScreenMode(ScreenMode::mode640x480);
            host.screen().fill(15);
        }
        ScriptHost host{Script{}};
        ProgramState p{host};
    };

    struct Step {
        double seconds;
        std::int32_t black, red;
        Single sweepMinutes;
        bool scribble = false;  // text over the middle of the row before the pass
    };

    static void pass(Program& program, const Step& s, bool forget) {
        ProgramState& p = program.p;
        if (s.scribble) {
            p.console.locate(26, 20);
            p.console.setColor(4);
            p.console.printText("#####", LineEnding::stay);
        }
        p.recorder.blackPen.responseCount = s.black;
        p.recorder.redPen.responseCount = s.red;
        p.chart.sweepMinutes = s.sweepMinutes;
        if (forget) p.recorder.status = {};
        drawStatusLine(p, s.seconds);
    }
};

TEST_F(StatusLineParts, PrintingOnlyWhatChangedGivesTheWholeLine) {
    const Step steps[] = {
        {0, 0, 0, 1},           {0.5, 0, 0, 1},         {9.5, 0, 0, 1},         {10.2, 0, 0, 1},
        {10.2, 9, 0, 1},        {10.2, 10, 0, 1},       {11, 10, 99, 1},        {11, 10, 100, 1, true},
        {11, 10, 100, 1},       {59.99, 10, 100, 1},    {60.01, 10, 100, 1},    {60.01, -5, 100, 1},
        {600.2, -5, 100, 1},    {600.2, 1, 1, 2.5},     {600.2, 1, 1, 1.99},    {601, 1, 1, 1.99, true},
        // Minutes wide enough to run into the seconds' cells, then back to fitting.
        {6000000.5, 1, 1, 1},   {6000001.5, 1, 1, 1},   {6000001.5, 2, 1, 1},   {61, 2, 1, 1},
        {62, 2, 1, 1},          {62, 123456789, 1, 1},  {63, 123456789, 1, 1},  {63, 1, 1, 1},
        // A sweep length whose text runs off the end of the row, and one that just fits.
        {64, 1, 1, 12345.67f},  {65, 1, 1, 12345.67f},  {65, 2, 1, 12345.67f},  {66, 2, 1, 1234.567f},
        {67, 2, 1, 1234.567f},  {67, 2, 1, 1, true},    {68, 2, 1, 1},
        // Counts of five digits, whose last blank falls in the first cell of "X akse".
        {69, 12345, 12345, 1},  {69, 12346, 12345, 1},  {70, 12346, 12346, 1},  {70, 99999, 100000, 1},
        {71, 99999, 100000, 1, true}, {71, 5, 100000, 1}, {72, 5, 5, 1},
    };
    Program parts, whole;
    int n = 0;
    for (const Step& s : steps) {
        pass(parts, s, false);
        pass(whole, s, true);
        ++n;
        for (int y = 384; y < 448; ++y)
            ASSERT_EQ(std::memcmp(parts.host.screen().row(y), whole.host.screen().row(y), screenWidth), 0)
                << "step " << n << ", pixel row " << y << ": " << statusText(parts.host.screen()) << " | "
                << statusText(whole.host.screen());
        const ConsoleState& a = parts.p.console.state();
        const ConsoleState& b = whole.p.console.state();
        EXPECT_EQ(a.cursorRow, b.cursorRow) << "step " << n;
        EXPECT_EQ(a.cursorColumn, b.cursorColumn) << "step " << n;
        EXPECT_EQ(a.foregroundColor, b.foregroundColor) << "step " << n;
    }
}

}  // namespace
}  // namespace skv
