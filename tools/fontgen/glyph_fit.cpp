/*
 * Moves glyphs between two cell heights by a single row offset. commonRowOffset finds that offset
 * by comparing the glyphs both fonts map, and fitGlyph then pads or crops one glyph with it.
 */
#include "glyph_fit.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace skv {

int commonRowOffset(const PsfFont& shorter, const PsfFont& taller) {
    const int spare = taller.height - shorter.height;
    if (spare < 0) return 0;
    std::vector<int> votes(std::size_t(spare) + 1, 0);
    for (const auto& [code, index] : shorter.glyphOfCode) {
        const auto other = taller.glyphOfCode.find(code);
        if (other == taller.glyphOfCode.end()) continue;
        for (int offset = 0; offset <= spare; ++offset)
            if (std::memcmp(shorter.glyph(index), taller.glyph(other->second) + offset, std::size_t(shorter.height)) == 0)
                ++votes[std::size_t(offset)];
    }
    // max_element returns the first maximum, so a tie, or no votes at all, yields the smallest
    // offset.
    return int(std::max_element(votes.begin(), votes.end()) - votes.begin());
}

std::optional<std::vector<std::uint8_t>> fitGlyph(const std::uint8_t* rows, int fromHeight, int toHeight,
                                                  int offset) {
    if (offset < 0 || offset > std::abs(toHeight - fromHeight)) return std::nullopt;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(toHeight), 0);
    if (fromHeight >= toHeight) {
        for (int y = 0; y < fromHeight; ++y) {
            const int kept = std::clamp(y - offset, 0, toHeight - 1);
            // From 16 rows to 14 at offset 1, rows 1-14 are kept; row 0 is checked against row 1
            // and row 15 against row 14, so no visible detail is lost.
            if (kept == y - offset) out[std::size_t(kept)] = rows[y];
            else if (rows[y] != 0 && rows[y] != rows[kept + offset]) return std::nullopt;
        }
        return out;
    }
    // Added rows repeat the edge row, so lines and fills that run off the cell still reach its edge.
    for (int y = 0; y < toHeight; ++y) out[std::size_t(y)] = rows[std::clamp(y - offset, 0, fromHeight - 1)];
    return out;
}

}  // namespace skv
