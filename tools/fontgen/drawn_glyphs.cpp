/*
 * Tries the block, box and pointer drawers in turn; the first glyph wins, and the last one's
 * nullopt is passed on.
 */
#include "drawn_glyphs.h"

#include "block_glyphs.h"
#include "box_glyphs.h"
#include "pointer_glyphs.h"

namespace skv {

std::optional<std::vector<std::uint8_t>> drawGlyph(char32_t code, const CellMetrics& cell) {
    if (auto glyph = drawBlockGlyph(code, cell.height)) return glyph;
    if (auto glyph = drawBoxGlyph(code, cell)) return glyph;
    return drawPointerGlyph(code, cell);
}

}  // namespace skv
