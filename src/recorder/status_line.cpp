#include "recorder/status_line.h"

#include <array>

#include "recorder/recording_time.h"

namespace skv {

namespace {

constexpr int statusRow = 26;

struct StatusValues {
    std::int64_t minutes = 0, seconds = 0;
    std::int32_t blackCount = 0, redCount = 0;
    Single sweepMinutes = 0;
};

// The line's parts, left to right, each printed from its own column.
enum class Part { minutes, seconds, label, counts, sweep };
constexpr std::array parts{Part::minutes, Part::seconds, Part::label, Part::counts, Part::sweep};
// A part's first column; the last entry is where the row's text must end for the cursor to stay on it.
constexpr std::array<int, parts.size() + 1> partColumn{1, 12, 23, 34, 53, 80};

int column(Part part) { return partColumn[static_cast<std::size_t>(part)]; }
int nextColumn(Part part) { return partColumn[static_cast<std::size_t>(part) + 1]; }

bool differs(Part part, const StatusValues& v, const ShownStatus& shown) {
    switch (part) {
        case Part::minutes: return v.minutes != shown.minutes;
        case Part::seconds: return v.seconds != shown.seconds;
        case Part::label: return false;
        case Part::counts: return v.blackCount != shown.blackCount || v.redCount != shown.redCount;
        case Part::sweep: return v.sweepMinutes != shown.sweepMinutes;
    }
    return true;
}

// Prints one part from its column, as the whole line prints it. Gives the column after its
// last cell, or 0 when its text did not stay on the status row.
int paintPart(Console& c, Part part, const StatusValues& v) {
    c.locate(statusRow, column(part));
    c.setColor(9);
    bool lineBreak = true;
    switch (part) {
        case Part::minutes:
            c.printText("Min =", LineEnding::stay);
            c.printNumber(v.minutes, LineEnding::stay);
            break;
        case Part::seconds:
            c.printText("Sek =", LineEnding::stay);
            c.printNumber(static_cast<Single>(v.seconds), LineEnding::stay);
            break;
        case Part::label:
            c.printText("Responser: ", LineEnding::stay);
            lineBreak = false;
            break;
        case Part::counts:
            c.setColor(15);
            c.printText("s =", LineEnding::stay);
            c.printNumber(std::int64_t{v.blackCount}, LineEnding::stay);
            c.setColor(12);
            c.printText("x =", LineEnding::stay);
            c.printNumber(std::int64_t{v.redCount}, LineEnding::stay);
            break;
        case Part::sweep:
            c.printText("X akse =", LineEnding::stay);
            c.printNumber(v.sweepMinutes, LineEnding::stay);
            c.printText("minute(s).", LineEnding::stay);
            lineBreak = false;
            break;
    }
    const int end = c.state().cursorRow == statusRow ? c.state().cursorColumn : 0;
    if (lineBreak) c.newline();
    return end;
}

bool keepsToItsCells(Part part, int end) { return end > 0 && end <= nextColumn(part); }

}  // namespace

void drawStatusLine(ProgramState& p, double recordedSeconds) {
    Console& c = p.console;
    const RecorderState& r = p.recorder;
    ShownStatus& shown = p.recorder.status;
    const StatusTime time = statusTime(recordedSeconds);
    const StatusValues values{time.minutes, time.seconds, r.blackPen.responseCount, r.redPen.responseCount,
                              p.chart.sweepMinutes};
    const int top = (statusRow - 1) * c.cellHeight();
    bool intact = shown.intact && !c.screen().rowsChangedSince(top, top + c.cellHeight(), shown.paintedAt);
    if (intact) {
        // Only the parts whose values changed, while every part keeps to its own cells: the
        // others' cells hold what printing them again would give.
        for (Part part : parts) {
            if (!differs(part, values, shown)) continue;
            const int end = paintPart(c, part, values);
            intact = keepsToItsCells(part, end);
            if (!intact) break;
            if (part == Part::sweep) shown.endColumn = end;
        }
        if (intact) {
            c.locate(statusRow, shown.endColumn);
            c.setColor(9);
        }
    }
    if (!intact) {
        shown.intact = true;
        for (Part part : parts) {
            const int end = paintPart(c, part, values);
            shown.intact = shown.intact && keepsToItsCells(part, end);
            if (part == Part::sweep) shown.endColumn = end;
        }
    }
    shown.minutes = values.minutes;
    shown.seconds = values.seconds;
    shown.blackCount = values.blackCount;
    shown.redCount = values.redCount;
    shown.sweepMinutes = values.sweepMinutes;
    shown.paintedAt = c.screen().changeCount();
}

}  // namespace skv
