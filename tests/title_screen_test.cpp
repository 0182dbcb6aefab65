#include "intro/title_screen.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "console/runtime_error.h"
#include "host/script/script_host.h"
#include "screen_reader.h"

namespace skv {
namespace {

constexpr int cell = 14;  // 640 x 350 text cells
constexpr int areaTopY = 11 * cell, areaBottomY = 22 * cell - 1;  // rows 12 to 22

// The screen and the shared records at one `shot` line.
struct Snapshot {
    Screen screen;
    std::int32_t markerCount;
    int cycleColor;
    Single penY;
};

struct TitleRun {
    std::vector<Snapshot> shots;
    Screen finalScreen;
    ConsoleState console;
    std::optional<int> endCode;  // set when the program ended instead of returning
    long long elapsedMs;
    std::string lastKey;
};

TitleRun runTitle(const std::string& script) {
    ScriptHost host(parseScript(script));
    ProgramState p(host);
    TitleRun run;
    host.setShotObserver([&](const std::string&, const Screen& screen) {
        run.shots.push_back({screen, p.recorder.markerCount, p.cycleColor, p.recorder.blackPen.y});
    });
    try {
        showTitleScreen(p);
    } catch (const ProgramEnd& end) {
        run.endCode = end.returnCode;
    }
    run.finalScreen = host.screen();
    run.console = p.console.state();
    run.elapsedMs = host.elapsedMs();
    run.lastKey = p.recorder.lastKey;
    return run;
}

std::string padded(std::string text) {
    text.resize(80, ' ');
    return text;
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The lowest pixel of `color` in a column of the demonstration area, or -1.
int lowestPixel(const Screen& screen, int x, int color) {
    for (int y = areaBottomY; y >= areaTopY; --y)
        if (screen.pixel(x, y) == color) return y;
    return -1;
}

TEST(TitleScreen, WritesTheBannerAndSetsUpTheFirstSweep) {
    TitleRun run = runTitle("key enter\n");
    ASSERT_FALSE(run.endCode);
    const Screen& s = run.finalScreen;
    EXPECT_EQ(s.height(), 350);
    EXPECT_EQ(test::rowText(s, 1, cell), padded(""));
    EXPECT_EQ(test::rowText(s, 2, cell), padded(std::string(29, ' ') + "VGA -9- 640 X 350"));
    EXPECT_EQ(test::rowText(s, 3, cell), padded(std::string(28, ' ') + "(Max 390 responser)"));
    EXPECT_EQ(test::rowText(s, 4, cell), padded(""));
    EXPECT_EQ(test::rowText(s, 5, cell), padded(std::string(23, ' ') + " *   SKALVENTOR   *"));
    EXPECT_EQ(test::rowText(s, 6, cell), padded(""));
    EXPECT_EQ(test::cellColor(s, 2, 30, cell), 15);
    for (int row = 7; row <= 10; ++row) EXPECT_NE(test::rowText(s, row, cell), padded("")) << "credit row " << row;
    EXPECT_NE(test::rowText(s, 7, cell).find("Skalventor 1.3 - "), std::string::npos);

    EXPECT_EQ(test::rowText(s, 15, cell), padded("ENTER = continue, Esc = end"));
    EXPECT_EQ(test::cellColor(s, 15, 1, cell), 7);
    // The quarter-hour tick at x 345 keeps its foot below row 22 but loses its top to the blanking.
    EXPECT_EQ(s.pixel(345, 310), 1);
    for (int y = 300; y <= areaBottomY; ++y) EXPECT_EQ(s.pixel(345, y), 0) << "y " << y;
    EXPECT_EQ(run.lastKey, "\r");
}

// Three sweeps, each looked at shortly before and shortly after its end.
TEST(TitleScreen, RunsSweepAfterSweepWithNoKey) {
    TitleRun run = runTitle(
        "clock 12:00:12.00\n"  // this seed sets markers in the first sweeps
        "wait 7.2\nshot late1\nwait 0.1\nshot new2\n"
        "wait 7.2\nshot late2\nwait 0.1\nshot new3\n"
        "wait 7.2\nshot late3\nwait 0.1\nshot new4\n"
        "key enter\n");
    ASSERT_FALSE(run.endCode);
    ASSERT_EQ(run.shots.size(), 6u);
    std::set<int> colors;
    int markersSeen = 0;
    for (int sweep = 0; sweep < 3; ++sweep) {
        SCOPED_TRACE("sweep " + std::to_string(sweep + 1));
        const Snapshot& late = run.shots[2 * sweep];
        const Snapshot& restarted = run.shots[2 * sweep + 1];
        colors.insert(late.cycleColor);
        EXPECT_GE(late.cycleColor, 1);
        EXPECT_LE(late.cycleColor, 15);

        // Late in the sweep: a rising staircase of dots in the sweep's colour, a dot in
        // every column.
        int previous = areaBottomY;
        for (int x = 240; x <= 590; ++x) {
            int y = lowestPixel(late.screen, x, late.cycleColor);
            ASSERT_NE(y, -1) << "no dot in column " << x;
            ASSERT_LE(y, previous) << "the pen sank at column " << x;
            previous = y;
        }
        EXPECT_LT(previous, 300);

        // The last step's numbers on row 19: the pen's column and its height.
        std::vector<std::string> numbers = words(test::rowText(late.screen, 19, cell));
        ASSERT_GE(numbers.size(), 2u);
        EXPECT_GT(std::stod(numbers[0]), 90);
        EXPECT_LE(std::stod(numbers[0]), 600);
        EXPECT_EQ(numbers[1], formatSingle(late.penY).substr(1));
        EXPECT_EQ(test::cellColor(late.screen, 19, 2, cell), late.cycleColor);

        // The latest marker's count on some row below the help text.
        markersSeen += late.markerCount;
        if (late.markerCount > 0) {
            std::string label = "mrk" + integerText(late.markerCount) + " ";
            bool found = false;
            for (int row = 16; row <= 24; ++row)
                found = found || test::rowText(late.screen, row, cell, 1, static_cast<int>(label.size())) == label;
            EXPECT_TRUE(found) << label;
        }

        // Just after the restart: the area blanked but for the new sweep's start, the help
        // text again in colour 7, the count back to 0, the banner untouched.
        for (int y = areaTopY; y <= areaBottomY; ++y)
            for (int x = 240; x < screenWidth; ++x)
                ASSERT_EQ(restarted.screen.pixel(x, y), 0) << "left over at " << x << "," << y;
        EXPECT_EQ(test::rowText(restarted.screen, 15, cell), padded("ENTER = continue, Esc = end"));
        EXPECT_EQ(test::cellColor(restarted.screen, 15, 1, cell), 7);
        EXPECT_EQ(restarted.markerCount, 0);
        EXPECT_GT(restarted.penY, late.penY) << "the pen went back to its start height";
        EXPECT_EQ(test::rowText(restarted.screen, 5, cell), padded(std::string(23, ' ') + " *   SKALVENTOR   *"));
    }
    EXPECT_GT(colors.size(), 1u) << "every sweep draws a new colour";
    EXPECT_GT(markersSeen, 0) << "the fixture's seed should give markers";
}

struct EndingCase {
    const char* name;
    const char* first;   // a key that must not end the demonstration
    const char* second;  // the key that does
    std::optional<int> endCode;
};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class TitleScreenKeys : public ::testing::TestWithParam<EndingCase> {};

TEST_P(TitleScreenKeys, OnlyEnterAndLowerCaseHGoOnAndEscEnds) {
    const EndingCase& c = GetParam();
    // Input ends at 1.5 s; a run that stops near 0.5 s stopped on the second key.
    TitleRun run = runTitle(std::string(c.first) + "\nwait 0.5\n" + c.second + "\nwait 1\ntype z\n");
    EXPECT_EQ(run.endCode, c.endCode);
    EXPECT_GE(run.elapsedMs, 500);
    EXPECT_LT(run.elapsedMs, 510);
}

INSTANTIATE_TEST_SUITE_P(, TitleScreenKeys,
                         ::testing::Values(EndingCase{"UpperHThenH", "type H", "type h", std::nullopt},
                                           EndingCase{"LetterThenEnter", "type s", "key enter", std::nullopt},
                                           EndingCase{"FunctionKeyThenEsc", "key f1", "key esc", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skv
