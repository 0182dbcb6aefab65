/*
 * Draws the instruction screen on a scripted host and reads it back from the pixels: text,
 * colours, palette and cursor. The fixture runs the title screen first, because the instructions
 * continue from its cursor row and scroll what it left. The key tests skip the title screen and
 * check only whether showInstructions returns or ends the program.
 */
#include "intro/instruction_screen.h"

#include <gtest/gtest.h>

#include <optional>

#include "console/runtime_error.h"
#include "host/script/script_host.h"
#include "intro/title_screen.h"
#include "screen_reader.h"

namespace skv {
namespace {

// Height of a character cell in pixel lines: 350 lines give 25 rows.
constexpr int cell = 14;

std::string padded(std::string text) {
    text.resize(80, ' ');
    return text;
}

// The title screen left at its first pass, then the instructions up to their key.
class InstructionScreen : public ::testing::Test {
protected:
    void SetUp() override {
        showTitleScreen(p);
        // The rows expected below hold only for this starting row. A failed assertion leaves SetUp
        // at once, and the test body is then not run.
        ASSERT_EQ(p.console.state().cursorRow, 16) << "the fixture wants the demonstration's own row";
        showInstructions(p);
    }
    const Screen& screen() { return host.screen(); }

    // Must stay declared before p, which is constructed from it. The script's Enter is for the
    // title screen, the x for the instructions.
    ScriptHost host{parseScript("key enter\nwait 0.05\ntype x\n")};
    ProgramState p{host};
};

// Where the 25 lines end up once the window has scrolled: the colour sample on row 22,
// the cursor on row 24.
const std::string english1 = "Responses on the black curv are made by pressing \"s\".";
const std::string separator = "* * * * * * * * * * * * * * * * * * * * * * * * * * * * ";
// The literal is split after \x9B because the following d is a hex digit and would be read as part
// of the escape.
const std::string norwegian12 = "Responser p\x86 den r\x9B" "d kurven registreres ved \x86 trykke p\x86 \"x\" eller +.";
const std::string norwegian13 = "Trykk p\x86 \"f\" p\x86" "f\x9Brrer en svart merker (|) p\x86 den svart kurven.";
const std::string enterLine = " <LINJESKIFT> = fortsette. Enter=continue.   ";

TEST_F(InstructionScreen, ScrollsTheTextIntoPlaceOnALightGreyBackground) {
    EXPECT_EQ(screen().paletteColor(0), (Rgb{168, 168, 168}));
    const struct {
        int row;
        std::string text;
    } rows[] = {
        {1, ""},  // the banner has scrolled away
        {2, ""},
        {3, english1},
        {6, "Pressing \"m\" puts a red marker (|)  on the red curve."},
        {10, ""},
        {11, separator},
        {14, norwegian12},
        {15, norwegian13},
        {21, enterLine},
        {23, ""},
        {24, ""},
    };
    // A line erases only its own cells: past them the tick marks' feet scroll up with it.
    for (const auto& r : rows) {
        // An empty text stands for a wholly blank row, so all 80 columns are compared; otherwise
        // only the columns the text covers.
        int last = r.text.empty() ? 80 : static_cast<int>(r.text.size());
        EXPECT_EQ(test::rowText(screen(), r.row, cell, 1, last), padded(r.text).substr(0, last)) << "row " << r.row;
    }
    for (int y = 24 * cell; y < 350; ++y)
        for (int x = 0; x < screenWidth; ++x) ASSERT_EQ(screen().pixel(x, y), 0) << "row 25 written";
    EXPECT_EQ(p.console.state().cursorRow, 24);
    EXPECT_EQ(p.console.state().cursorColumn, 1);
    EXPECT_EQ(p.console.state().foregroundColor, 15);
}

TEST_F(InstructionScreen, PiecesKeepTheirColours) {
    // Turns the zero-based index of the first match into a column: "black" is at index 17 of
    // english1, so column 18. The piece must occur in the text, or the result is no valid column.
    auto columnOf = [](const std::string& text, const std::string& piece) {
        return static_cast<int>(text.find(piece)) + 1;
    };
    const struct {
        int row, column, color;
    } cells[] = {
        {3, 1, 11},
        {3, columnOf(english1, "black"), 8},
        {3, columnOf(english1, "\"s\""), 14},
        {3, columnOf(english1, "\"s\"") + 1, 14},
        {3, columnOf(english1, "\"s\"") + 2, 14},
        {3, columnOf(english1, "\"s\"") + 3, 11},
        {4, columnOf("Responses on the red", "red"), 12},
        {11, 1, 1},
        {14, columnOf(norwegian12, "r\x9B"), 12},
        {14, columnOf(norwegian12, "+."), 14},
        {15, columnOf(norwegian13, "|"), 8},
        {15, columnOf(norwegian13, "|") + 1, 11},
        {21, 3, 11},
    };
    for (const auto& c : cells)
        EXPECT_EQ(test::cellColor(screen(), c.row, c.column, cell), c.color) << "row " << c.row << " col " << c.column;
}

TEST_F(InstructionScreen, TheColourSampleShowsEachNumberInItsColour) {
    std::string sample;
    for (int n = 0; n < 16; ++n) sample += integerText(n) + " ";
    // Each number has a blank on both sides, so index 1 is the digit 0, in column 2.
    sample[1] = ' ';  // 0 is drawn in the background's colour
    EXPECT_EQ(test::rowText(screen(), 22, cell), padded(sample));
    EXPECT_EQ(test::cellColor(screen(), 22, 2, cell), -1);
    for (int n = 1; n < 16; ++n) {
        // The blanks around the number keep 1 from matching inside 10. The match starts at the
        // blank before it, hence + 2: " 1 " is found at index 3 and its digit stands in column 5.
        int column = static_cast<int>(sample.find(std::string(" ").append(std::to_string(n)).append(" "))) + 2;
        EXPECT_EQ(test::cellColor(screen(), 22, column, cell), n) << n;
    }
}

struct KeyCase {
    const char* name;
    const char* key;
    // Empty when showInstructions returns normally; otherwise the return code of the ProgramEnd it
    // throws. Esc therefore expects 0, not an empty value.
    std::optional<int> endCode;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of KeyCase.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class InstructionKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(InstructionKeys, AnyKeyButEscGoesOn) {
    // Input ends at 1.05 s; stopping at 50 ms means the key itself decided.
    ScriptHost host(parseScript(std::string("wait 0.05\n") + GetParam().key + "\nwait 1\ntype z\n"));
    ProgramState p(host);
    p.console.setScreenMode(ScreenMode::mode640x350);
    std::optional<int> endCode;
    try {
        showInstructions(p);
    } catch (const ProgramEnd& end) {
        endCode = end.returnCode;
    }
    EXPECT_EQ(endCode, GetParam().endCode);
    EXPECT_EQ(host.elapsedMs(), 50);
}

INSTANTIATE_TEST_SUITE_P(, InstructionKeys,
                         ::testing::Values(KeyCase{"Letter", "type x", std::nullopt},
                                           KeyCase{"Enter", "key enter", std::nullopt},
                                           KeyCase{"FunctionKey", "key f1", std::nullopt},
                                           KeyCase{"Esc", "key esc", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skv
