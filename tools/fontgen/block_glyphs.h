// Block elements and shades, drawn from the cell's geometry.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace skv {

// The `height` rows for U+0000 (blank), U+2591-U+2593 (shades) and U+2580, U+2584, U+2588,
// U+258C, U+2590 (blocks); nothing for any other code point.
std::optional<std::vector<std::uint8_t>> drawBlockGlyph(char32_t code, int height);

}  // namespace skv
