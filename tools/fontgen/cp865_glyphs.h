// The 256 glyphs of code page 865 taken from a console font, with fallbacks where it has no
// faithful glyph.
#pragma once

#include <cstdint>
#include <vector>

#include "psf_font.h"

namespace skv {

struct Cp865Glyphs {
    int height = 0;
    std::vector<std::uint8_t> rows;  // 256 glyphs of `height` bytes, bit 7 leftmost
    // Code points the font could not show, by what was done instead.
    std::vector<char32_t> drawnMissing;   // no glyph, or only a blank one: drawn
    std::vector<char32_t> drawnDistinct;  // shown with another character's glyph (║ as │): drawn
    std::vector<char32_t> borrowed;       // taken from the sibling font, refitted to this height
};

// `sibling` is the same design at the other height. Throws std::runtime_error if a font is not
// 8 pixels wide or some code point can be found by none of the fallbacks.
Cp865Glyphs buildCp865Glyphs(const PsfFont& font, const PsfFont& sibling);

}  // namespace skv
