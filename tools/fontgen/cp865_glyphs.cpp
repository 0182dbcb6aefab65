#include "cp865_glyphs.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>

#include "cell_metrics.h"
#include "host/devices/cp865.h"
#include "drawn_glyphs.h"
#include "glyph_fit.h"

namespace skv {
namespace {

constexpr int noGlyph = -1;        // absent, or blank for a visible character
constexpr int othersGlyph = -2;    // shared with another byte and not this character's shape

bool isBlank(const std::uint8_t* rows, int height) {
    return std::all_of(rows, rows + height, [](std::uint8_t row) { return row == 0; });
}

bool isBlankCharacter(char32_t code) { return code == 0x0020 || code == 0x00A0; }

// The font's glyph index for every code page byte, or noGlyph / othersGlyph. Console fonts fold
// characters they lack onto similar ones (double box lines onto single, ▲ onto ↑); where two bytes
// share a glyph, the one whose drawing differs from it is not really there.
std::array<int, 256> faithfulGlyphs(const PsfFont& font, const CellMetrics& cell) {
    std::array<int, 256> index{};
    std::map<int, int> users;
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t code = glyphCodePoint(std::uint8_t(byte));
        const auto found = font.glyphOfCode.find(code);
        index[std::size_t(byte)] = noGlyph;
        // Byte 0 is blank on the PC, whatever the font keeps at U+0000.
        if (code == 0 || found == font.glyphOfCode.end()) continue;
        if (isBlank(font.glyph(found->second), font.height) && !isBlankCharacter(code)) continue;
        index[std::size_t(byte)] = found->second;
        ++users[found->second];
    }
    for (int byte = 0; byte < 256; ++byte) {
        int& glyph = index[std::size_t(byte)];
        if (glyph < 0 || users[glyph] < 2) continue;
        const auto drawn = drawGlyph(glyphCodePoint(std::uint8_t(byte)), cell);
        if (drawn && !std::equal(drawn->begin(), drawn->end(), font.glyph(glyph))) glyph = othersGlyph;
    }
    return index;
}

std::string codeName(char32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", unsigned(code));
    return text;
}

}  // namespace

Cp865Glyphs buildCp865Glyphs(const PsfFont& font, const PsfFont& sibling) {
    if (font.width != 8 || sibling.width != 8) throw std::runtime_error("fonts must be 8 pixels wide");
    const CellMetrics cell = cellMetricsOf(font);
    const std::array<int, 256> own = faithfulGlyphs(font, cell);
    const std::array<int, 256> siblings = faithfulGlyphs(sibling, cellMetricsOf(sibling));
    const int offset = sibling.height > font.height ? commonRowOffset(font, sibling) : commonRowOffset(sibling, font);

    Cp865Glyphs out;
    out.height = font.height;
    out.rows.reserve(256 * std::size_t(font.height));
    std::string lacking;
    auto append = [&out](const std::uint8_t* rows) { out.rows.insert(out.rows.end(), rows, rows + out.height); };

    for (int byte = 0; byte < 256; ++byte) {
        const char32_t code = glyphCodePoint(std::uint8_t(byte));
        const int glyph = own[std::size_t(byte)];
        if (glyph >= 0) {
            append(font.glyph(glyph));
            continue;
        }
        if (const auto drawn = drawGlyph(code, cell)) {
            append(drawn->data());
            if (glyph == othersGlyph) out.drawnDistinct.push_back(code);
            else if (code != 0) out.drawnMissing.push_back(code);
            continue;
        }
        if (const int other = siblings[std::size_t(byte)]; other >= 0) {
            if (const auto fitted = fitGlyph(sibling.glyph(other), sibling.height, font.height, offset)) {
                append(fitted->data());
                out.borrowed.push_back(code);
                continue;
            }
        }
        lacking.append(" ").append(codeName(code));
    }
    if (!lacking.empty()) throw std::runtime_error("no glyph for" + lacking);
    return out;
}

}  // namespace skv
