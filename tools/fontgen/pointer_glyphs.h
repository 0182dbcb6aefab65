// The solid triangles ▲ ► ▼ ◄, drawn about the font's line row.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "cell_metrics.h"

namespace skv {

// U+25B2, U+25BA, U+25BC, U+25C4; nothing for any other code point.
std::optional<std::vector<std::uint8_t>> drawPointerGlyph(char32_t code, const CellMetrics& cell);

}  // namespace skv
