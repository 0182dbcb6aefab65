// Where a font draws its single box-drawing lines, so glyphs drawn for it join up with its own.
#pragma once

#include <cstdint>

#include "psf_font.h"

namespace skv {

struct CellMetrics {
    int height = 0;
    int lineRow = 0;               // the one row of ─
    std::uint8_t strokeBits = 0;   // the columns of │, the same in every row
};

// Measured from the font's ─ and │; throws std::runtime_error if it lacks them or they are not
// plain lines.
CellMetrics cellMetricsOf(const PsfFont& font);

}  // namespace skv
