/*
 * Measures a font's line style from its single horizontal and vertical lines, and throws when box
 * characters could not be drawn to match.
 */
#include "cell_metrics.h"

#include <bit>
#include <stdexcept>

namespace skv {

CellMetrics cellMetricsOf(const PsfFont& font) {
    const auto horizontal = font.glyphOfCode.find(0x2500);
    const auto vertical = font.glyphOfCode.find(0x2502);
    if (horizontal == font.glyphOfCode.end() || vertical == font.glyphOfCode.end())
        throw std::runtime_error("font lacks the box-drawing lines U+2500 and U+2502");
    CellMetrics metrics;
    metrics.height = font.height;
    // -1 means no line row yet: a second one throws in the loop, and a blank glyph fails the range
    // check below.
    metrics.lineRow = -1;
    const std::uint8_t* across = font.glyph(horizontal->second);
    const std::uint8_t* down = font.glyph(vertical->second);
    for (int y = 0; y < font.height; ++y) {
        if (across[y] == 0) continue;
        if (across[y] != 0xFF || metrics.lineRow >= 0) throw std::runtime_error("font's U+2500 is not a one-row line");
        metrics.lineRow = y;
    }
    metrics.strokeBits = down[0];
    for (int y = 0; y < font.height; ++y)
        if (down[y] != metrics.strokeBits) throw std::runtime_error("font's U+2502 is not a straight line");
    // Double lines sit one row above and below the single one, and one column either side of it.
    const unsigned stroke = metrics.strokeBits >> std::countr_zero(metrics.strokeBits);
    // The stroke, shifted down to bit 0, must be one unbroken run: 0x18 becomes 3 and 3 & 4 is 0,
    // but 0x28 becomes 5 and 5 & 6 is not. 0xC1 keeps columns 0, 1 and 7 clear.
    if (metrics.lineRow < 1 || metrics.lineRow > font.height - 2 || metrics.strokeBits == 0 ||
        (stroke & (stroke + 1)) != 0 || (metrics.strokeBits & 0xC1) != 0)
        throw std::runtime_error("font's box-drawing lines leave no room for double lines");
    return metrics;
}

}  // namespace skv
