#include "recorder/status_line.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "host/devices/cp865.h"
#include "recorder/recording_time.h"

namespace skv {

namespace {

constexpr int statusRow = 26;
constexpr int lastColumn = 80;

// The line's parts, left to right, each printed from its own column; all but the label and
// the sweep length end with a line break.
enum Part { minutesPart, secondsPart, labelPart, countsPart, sweepPart, partCount };
constexpr std::array<int, partCount> partColumn{1, 12, 23, 34, 53};
constexpr std::array<bool, partCount> partBreaksLine{true, true, false, true, false};

bool differs(int part, const StatusValues& a, const StatusValues& b) {
    switch (part) {
        case minutesPart: return a.minutes != b.minutes;
        case secondsPart: return a.seconds != b.seconds;
        case labelPart: return false;
        case countsPart: return a.blackCount != b.blackCount || a.redCount != b.redCount;
        case sweepPart: return a.sweepMinutes != b.sweepMinutes;
    }
    return true;
}

std::string numberText(std::int64_t value) { return integerText(value) + " "; }
std::string numberText(Single value) { return formatSingle(value) + " "; }

std::vector<StatusPiece> pieces(int part, const StatusValues& v) {
    switch (part) {
        case minutesPart: return {{9, "Min ="}, {9, numberText(v.minutes)}};
        case secondsPart: return {{9, "Sek ="}, {9, numberText(static_cast<Single>(v.seconds))}};
        case labelPart: return {{9, "Responser: "}};
        case countsPart:
            return {{15, "s ="}, {15, numberText(std::int64_t{v.blackCount})}, {12, "x ="},
                    {12, numberText(std::int64_t{v.redCount})}};
        case sweepPart: return {{9, "X akse ="}, {9, numberText(v.sweepMinutes)}, {9, "minute(s)."}};
    }
    return {};
}

// The whole line as the console prints it, part after part, each from its column.
void printWhole(Console& c, const ShownStatus& shown) {
    for (int part = 0; part < partCount; ++part) {
        c.locate(statusRow, partColumn[part]);
        for (const StatusPiece& piece : shown.parts[part]) {
            c.setColor(piece.color);
            c.printText(piece.text, LineEnding::stay);
        }
        if (partBreaksLine[part]) c.newline();
    }
}

// The cells the line leaves on the row, over those it left before (a later part's text
// covers an earlier one's, and a cell no part writes keeps what it had); nothing when a
// text would not stay on the row, so that the line is printed whole.
std::optional<std::array<StatusCell, lastColumn>> rowCells(const ShownStatus& shown,
                                                           std::array<StatusCell, lastColumn> cells, int& endColumn) {
    for (int part = 0; part < partCount; ++part) {
        int column = partColumn[part];
        for (const StatusPiece& piece : shown.parts[part]) {
            if (column + static_cast<int>(piece.text.size()) > lastColumn + 1) return std::nullopt;
            for (char code : piece.text)
                cells[static_cast<std::size_t>(column++ - 1)] =
                    StatusCell{true, static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(piece.color)};
        }
        endColumn = column;
    }
    // The cursor must be where a locate can put it back.
    if (endColumn > lastColumn) return std::nullopt;
    return cells;
}

// Prints the cells of `now` that differ from `before`, a run of one colour at a time.
void printChanges(Console& c, const std::array<StatusCell, lastColumn>& before,
                  const std::array<StatusCell, lastColumn>& now) {
    std::size_t i = 0;
    while (i < now.size()) {
        if (now[i] == before[i]) {
            ++i;
            continue;
        }
        std::string run;
        const std::size_t first = i;
        for (; i < now.size() && now[i] != before[i] && now[i].color == now[first].color; ++i)
            run += static_cast<char>(now[i].code);
        c.locate(statusRow, static_cast<int>(first) + 1);
        c.setColor(now[first].color);
        c.printText(run, LineEnding::stay);
    }
}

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
    ShownStatus& shown = p.recorder.status;
    const StatusTime time = statusTime(recordedSeconds);
    const StatusValues values{time.minutes, time.seconds, r.blackPen.responseCount, r.redPen.responseCount,
                              p.chart.sweepMinutes};
    const int top = (statusRow - 1) * c.cellHeight();
    const bool drawnOver = c.screen().rowsChangedSince(top, top + c.cellHeight(), shown.paintedAt);
    if (shown.intact && !drawnOver && shown.made && values == shown.values) {
        c.locate(statusRow, shown.endColumn);
        c.setColor(9);
        return;
    }
    for (int part = 0; part < partCount; ++part)
        if (!shown.made || differs(part, values, shown.values)) shown.parts[part] = pieces(part, values);
    shown.made = true;
    shown.values = values;

    const bool wasIntact = shown.intact && !drawnOver;
    int endColumn = 0;
    const auto cells = rowCells(shown, wasIntact ? shown.cells : std::array<StatusCell, lastColumn>{}, endColumn);
    if (cells && wasIntact) {
        printChanges(c, shown.cells, *cells);
        c.locate(statusRow, endColumn);
        c.setColor(9);
    } else {
        printWhole(c, shown);
    }
    shown.intact = cells.has_value();
    if (cells) shown.cells = *cells;
    shown.endColumn = endColumn;
    shown.paintedAt = c.screen().changeCount();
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
