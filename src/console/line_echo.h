// The typed line's echo on the text screen. It starts where the prompt ended and goes
// through the console's character output, so it wraps at column 80 and may scroll the
// window. The echo remembers the screen row of each of its rows; a scroll moves them up.
//
// A position at the very end of a full row has no cell yet: the console cursor then stands
// behind column 80 with the wrap pending, as after writing that column, and the block cursor
// shows on column 80.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace skv {

class LineEcho {
public:
    // The echo begins at the console's cursor.
    explicit LineEcho(Console& console);

    // Writes text from `from` to its end, then blanks what was shown beyond it.
    void redraw(std::string_view text, std::size_t from);

    // Puts the console cursor at a position of the line (0 ... text length).
    void moveTo(std::string_view text, std::size_t position);

    // The block cursor at a position: full block for overwrite, lower half for insert.
    void showCursor(std::string_view text, std::size_t position, bool insert);
    // Takes the block cursor away again; the console cursor must not have moved since.
    void hideCursor();

    bool usesRow(int row) const;

private:
    struct Cell {
        std::size_t echoRow;
        int column;
    };
    Cell cellOf(std::size_t position) const;
    void put(std::uint8_t code);

    Console& console_;
    int startColumn_;        // 1 ... 81
    std::vector<int> rows_;  // screen row of each echo row; rows_[0] is the prompt's row
    std::size_t shown_ = 0;  // positions that show a character of the line
    std::optional<std::uint8_t> cursorGlyph_;
};

}  // namespace skv
