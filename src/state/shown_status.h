// What the recording loop's status line shows on row 26, kept from pass to pass so that a
// pass prints only the cells whose text changed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "console/basic_numbers.h"

namespace skv {

struct StatusValues {
    std::int64_t minutes = 0, seconds = 0;
    std::int32_t blackCount = 0, redCount = 0;
    Single sweepMinutes = 0;
    friend bool operator==(const StatusValues&, const StatusValues&) = default;
};

// Text printed in one colour, as one printText.
struct StatusPiece {
    int color = 9;
    std::string text;
};

// A text cell of the row as the line left it; `ours` is false for a cell it never wrote.
struct StatusCell {
    bool ours = false;
    std::uint8_t code = 0;
    std::uint8_t color = 0;
    friend bool operator==(const StatusCell&, const StatusCell&) = default;
};

struct ShownStatus {
    // The values the pieces were made for; each part's pieces are made again only when its
    // own values change.
    bool made = false;
    StatusValues values;
    std::array<std::vector<StatusPiece>, 5> parts;
    // Whether `cells` is what row 26 shows: the whole line stayed on the row, and the
    // screen's change count after it was printed (`paintedAt`) says nothing drew over it.
    bool intact = false;
    std::array<StatusCell, 80> cells;
    int endColumn = 1;  // where the line's last text left the cursor
    std::uint64_t paintedAt = 0;
};

}  // namespace skv
