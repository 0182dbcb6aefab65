#include "recorder/status_line.h"

#include <algorithm>

#include "host/devices/cp865.h"
#include "recorder/recording_time.h"

namespace skv {

namespace {

constexpr int overLineRow = 27;
constexpr int overLineColumns = 78;  // the keys' help's width, which it replaces
constexpr int overLineColor = 14;
constexpr std::string_view cutMark = "...";

// A name as the row shows it: in the code page, its control codes as '?' so that none
// moves the cursor.
std::string shownName(const std::string& utf8) {
    std::string text = utf8ToCp865(utf8, '?');
    std::replace_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, '?');
    return text;
}

}  // namespace

void drawStatusLine(ProgramState& p, double recordedSeconds) {
    Console& c = p.console;
    const RecorderState& r = p.recorder;
    const StatusTime shown = statusTime(recordedSeconds);
    c.locate(26, 1);
    c.setColor(9);
    c.printText("Min =", LineEnding::stay);
    c.printNumber(shown.minutes, LineEnding::newline);
    c.locate(26, 12);
    c.printText("Sek =", LineEnding::stay);
    c.printNumber(static_cast<Single>(shown.seconds), LineEnding::newline);
    c.locate(26, 23);
    c.printText("Responser: ", LineEnding::stay);
    c.setColor(15);
    c.printText("s =", LineEnding::stay);
    c.printNumber(std::int64_t{r.blackPen.responseCount}, LineEnding::stay);
    c.setColor(12);
    c.printText("x =", LineEnding::stay);
    c.printNumber(std::int64_t{r.redPen.responseCount}, LineEnding::newline);
    c.locate(26, 53);
    c.setColor(9);
    c.printText("X akse =", LineEnding::stay);
    c.printNumber(p.chart.sweepMinutes, LineEnding::stay);
    c.printText("minute(s).", LineEnding::stay);
}

void drawSessionOverLine(ProgramState& p, const std::string& before, const std::string& name,
                         const std::string& after) {
    std::string shown = shownName(name);
    const std::size_t room = overLineColumns - std::min<std::size_t>(overLineColumns, before.size() + after.size());
    // The name's end (its number and extension) tells one chart from another.
    if (shown.size() > room) shown = std::string(cutMark) + shown.substr(shown.size() - (room - std::min(room, cutMark.size())));
    std::string line = (before + shown + after).substr(0, overLineColumns);
    line.resize(overLineColumns, ' ');
    Console& c = p.console;
    c.locate(overLineRow, 1);
    c.setColor(overLineColor);
    c.printText(line, LineEnding::stay);
}

}  // namespace skv
