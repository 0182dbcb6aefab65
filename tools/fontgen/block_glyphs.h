// Glyphs drawn from the cell's geometry for the block elements a console font may lack.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace skv {

// The `height` rows of an 8-pixel-wide cell for U+0000 (blank), the shades U+2591-U+2593 and the
// blocks U+2580, U+2584, U+2588, U+258C, U+2590; nothing for any other code point.
std::optional<std::vector<std::uint8_t>> drawBlockGlyph(char32_t code, int height);

}  // namespace skv
