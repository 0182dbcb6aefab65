#include "console/line_echo.h"

#include <algorithm>

namespace skv {

namespace {
constexpr std::uint8_t overwriteCursor = 0xDB;  // full block
constexpr std::uint8_t insertCursor = 0xDC;     // lower half block
}  // namespace

LineEcho::LineEcho(Console& console)
    : console_(console), startColumn_(console.state().cursorColumn), rows_{console.state().cursorRow} {}

LineEcho::Cell LineEcho::cellOf(std::size_t position) const {
    const std::size_t offset = static_cast<std::size_t>(startColumn_ - 1) + position;
    return {offset / 80, static_cast<int>(offset % 80) + 1};
}

void LineEcho::moveTo(std::string_view text, std::size_t position) {
    const Cell cell = cellOf(position);
    if (cell.echoRow < rows_.size()) {
        console_.locate(rows_[cell.echoRow], cell.column);
        return;
    }
    // No cell yet: stand behind column 80 of the row above, which locate cannot do, so
    // write that column's character once more. Before position 0 that is the blank the
    // prompt ends with.
    console_.locate(rows_[std::min(cell.echoRow, rows_.size()) - 1], 80);
    console_.writeChar(position > 0 ? static_cast<std::uint8_t>(text[position - 1]) : ' ');
}

void LineEcho::put(std::uint8_t code) {
    const ConsoleState& state = console_.state();
    const bool wraps = state.cursorColumn == 81;
    const bool scrolls = wraps && state.cursorRow >= state.windowBottom;
    const int windowBottom = state.windowBottom;
    console_.writeChar(code);
    if (scrolls)
        for (int& row : rows_)
            if (row <= windowBottom) --row;
    if (wraps) rows_.push_back(state.cursorRow);
}

void LineEcho::redraw(std::string_view text, std::size_t from) {
    const std::size_t end = std::max(text.size(), shown_);
    for (std::size_t p = from; p < end; ++p) {
        const Cell cell = cellOf(p);
        // Rows that exist are entered by locate; only a new row comes from the console's wrap.
        if (p == from || (cell.column == 1 && cell.echoRow < rows_.size())) moveTo(text, p);
        put(p < text.size() ? static_cast<std::uint8_t>(text[p]) : ' ');
    }
    shown_ = text.size();
}

void LineEcho::showCursor(std::string_view text, std::size_t position, bool insert) {
    hideCursor();
    moveTo(text, position);
    cursorGlyph_ = insert ? insertCursor : overwriteCursor;
    console_.xorGlyphAtCursor(*cursorGlyph_);
}

void LineEcho::hideCursor() {
    if (!cursorGlyph_) return;
    console_.xorGlyphAtCursor(*cursorGlyph_);
    cursorGlyph_.reset();
}

bool LineEcho::usesRow(int row) const { return std::find(rows_.begin(), rows_.end(), row) != rows_.end(); }

}  // namespace skv
