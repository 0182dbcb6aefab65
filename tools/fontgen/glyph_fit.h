// Moving a glyph between the 14- and 16-line fonts, which share one design drawn at two heights.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "psf_font.h"

namespace skv {

// The row of the taller font at which the shorter font's glyphs most often start: the offset that
// makes the most shared glyphs identical. 0 when no offset fits any glyph.
int commonRowOffset(const PsfFont& shorter, const PsfFont& taller);

// `rows` (fromHeight rows) refitted to toHeight. A shorter glyph is placed at row `offset` and its
// edge rows repeated into the added ones; a taller one keeps rows [offset, offset + toHeight) and
// may only drop rows that are blank or repeat the kept edge row, else nothing is returned.
std::optional<std::vector<std::uint8_t>> fitGlyph(const std::uint8_t* rows, int fromHeight, int toHeight,
                                                  int offset);

}  // namespace skv
