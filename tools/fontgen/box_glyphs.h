// Box-drawing characters of the PC set, single, double and mixed, drawn in the font's line style.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "cell_metrics.h"

namespace skv {

// The glyph of a code point in U+2500-U+256C that code page 865 has; nothing for any other.
std::optional<std::vector<std::uint8_t>> drawBoxGlyph(char32_t code, const CellMetrics& cell);

}  // namespace skv
