// The 256 glyphs of code page 865 taken from a console font, with fallbacks for the ones it lacks.
#pragma once

#include <cstdint>
#include <vector>

#include "psf_font.h"

namespace skv {

struct Cp865Glyphs {
    int height = 0;
    std::vector<std::uint8_t> rows;  // 256 glyphs of `height` bytes, bit 7 leftmost
    // Code points the font lacked, by how their glyph was found instead.
    std::vector<char32_t> aliased;   // the font's glyph for an equivalent code point (► for ▶)
    std::vector<char32_t> drawn;     // block elements drawn from the cell's geometry
    std::vector<char32_t> borrowed;  // the sibling font's glyph, refitted to this height
};

// `sibling` is the same design at the other height. Throws std::runtime_error if the font is not
// 8 pixels wide or some glyph can be found by none of the fallbacks.
Cp865Glyphs buildCp865Glyphs(const PsfFont& font, const PsfFont& sibling);

}  // namespace skv
