// Every glyph the generator can draw itself rather than take from a font.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "cell_metrics.h"

namespace skv {

// Blank, shades, blocks, box drawing and the solid triangles; nothing for other code points.
std::optional<std::vector<std::uint8_t>> drawGlyph(char32_t code, const CellMetrics& cell);

}  // namespace skv
