#include "pointer_glyphs.h"

#include <array>
#include <cstdlib>

namespace skv {
namespace {

// Like the font's own glyphs, the shapes keep to columns 0-6 and leave column 7 as the gap.
constexpr int columns = 7;

// Widths of the sideways triangle's rows by distance from its middle row.
constexpr std::array<int, 6> sidewaysWidths = {7, 6, 5, 4, 3, 2};
// Widths of the upright triangle's rows from its apex down.
constexpr std::array<int, 8> uprightWidths = {1, 1, 3, 3, 5, 5, 7, 7};

std::uint8_t leftAligned(int width) { return std::uint8_t(0xFF00 >> width); }

std::uint8_t centred(int width) { return std::uint8_t(leftAligned(width) >> ((columns - width) / 2)); }

}  // namespace

std::optional<std::vector<std::uint8_t>> drawPointerGlyph(char32_t code, const CellMetrics& cell) {
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(cell.height), 0);
    auto set = [&rows](int y, std::uint8_t bits) {
        if (y >= 0 && y < int(rows.size())) rows[std::size_t(y)] = bits;
    };
    const int reach = int(sidewaysWidths.size()) - 1;
    const int uprightTop = cell.lineRow - int(uprightWidths.size()) / 2;
    switch (code) {
        case 0x25BA:  // ►
        case 0x25C4:  // ◄
            for (int d = -reach; d <= reach; ++d) {
                const int width = sidewaysWidths[std::size_t(std::abs(d))];
                const std::uint8_t bits = leftAligned(width);
                set(cell.lineRow + d, code == 0x25BA ? bits : std::uint8_t(bits >> (columns - width)));
            }
            return rows;
        case 0x25B2:  // ▲
        case 0x25BC:  // ▼
            for (int i = 0; i < int(uprightWidths.size()); ++i) {
                const int from = code == 0x25B2 ? i : int(uprightWidths.size()) - 1 - i;
                set(uprightTop + i, centred(uprightWidths[std::size_t(from)]));
            }
            return rows;
        default: return std::nullopt;
    }
}

}  // namespace skv
