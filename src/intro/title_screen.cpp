#include "intro/title_screen.h"

#include <string_view>

#include "intro/demo_sweep.h"

namespace skv {

namespace {

struct BannerRow {
    int indent;  // blanks written before the text
    std::string_view text;
};

// Rows 1 to 6: the fixed banner, centred by hand.
constexpr BannerRow banner[] = {
    {0, ""},
    {29, "VGA -9- 640 X 350"},
    {28, "(Max 390 responser)"},
    {0, ""},
    {23, " *   SKALVENTOR   *"},
    {0, ""},
};

// Rows 7 to 10: what the program is and which keys it listens to.
constexpr std::string_view credits[] = {
    "Skalventor " SKALVENTOR_RELEASE " - a cumulative response recorder for behaviour research",
    "Each response lifts one of two stepped curves that climb with time:",
    "key s the black curve, key x or + the red one; f and m set markers,",
    "p pauses, and a pause can save the chart as a .skv picture.",
};

constexpr int lineWidth = 80;

}  // namespace

void showTitleScreen(ProgramState& p) {
    p.keyboard.seedRandom(p.keyboard.readClock());
    Console& console = p.console;
    console.setScreenMode(ScreenMode::mode640x350);
    for (const BannerRow& row : banner) {
        console.printSpaces(row.indent);
        console.printText(row.text, LineEnding::newline);
    }
    for (std::string_view line : credits) {
        console.printSpaces((lineWidth - static_cast<int>(line.size())) / 2);
        console.printText(line, LineEnding::newline);
    }
    demoSweep(p);
}

}  // namespace skv
