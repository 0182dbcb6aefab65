#include "cp865_glyphs.h"

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

#include "block_glyphs.h"
#include "cp865.h"
#include "glyph_fit.h"

namespace skv {
namespace {

// Code points the console fonts list under a different name for the same shape.
constexpr std::array<std::pair<char32_t, char32_t>, 4> equivalents = {{
    {0x25BA, 0x25B6},  // ► black right-pointing pointer: ▶
    {0x25BA, 0x25B8},  //   or ▸
    {0x25C4, 0x25C0},  // ◄ black left-pointing pointer: ◀
    {0x25C4, 0x25C2},  //   or ◂
}};

// The font's glyph index for `code` or one of its equivalents, or -1.
int findGlyph(const PsfFont& font, char32_t code, bool& viaEquivalent) {
    viaEquivalent = false;
    if (const auto found = font.glyphOfCode.find(code); found != font.glyphOfCode.end()) return found->second;
    for (const auto& [wanted, other] : equivalents) {
        if (wanted != code) continue;
        if (const auto found = font.glyphOfCode.find(other); found != font.glyphOfCode.end()) {
            viaEquivalent = true;
            return found->second;
        }
    }
    return -1;
}

std::string codeName(char32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", unsigned(code));
    return text;
}

}  // namespace

Cp865Glyphs buildCp865Glyphs(const PsfFont& font, const PsfFont& sibling) {
    if (font.width != 8 || sibling.width != 8) throw std::runtime_error("fonts must be 8 pixels wide");
    const bool siblingTaller = sibling.height > font.height;
    const int offset = siblingTaller ? commonRowOffset(font, sibling) : commonRowOffset(sibling, font);

    Cp865Glyphs out;
    out.height = font.height;
    out.rows.reserve(256 * std::size_t(font.height));
    std::string lacking;
    auto append = [&out](const std::uint8_t* rows) { out.rows.insert(out.rows.end(), rows, rows + out.height); };

    for (int byte = 0; byte < 256; ++byte) {
        const char32_t code = cp865ToUnicode(std::uint8_t(byte));
        bool viaEquivalent = false;
        // Byte 0 is blank on the PC, whatever the font keeps at U+0000.
        if (const int index = code == 0 ? -1 : findGlyph(font, code, viaEquivalent); index >= 0) {
            append(font.glyph(index));
            if (viaEquivalent) out.aliased.push_back(code);
            continue;
        }
        if (const auto drawn = drawBlockGlyph(code, font.height)) {
            append(drawn->data());
            if (code != 0) out.drawn.push_back(code);
            continue;
        }
        if (const int index = findGlyph(sibling, code, viaEquivalent); index >= 0) {
            if (const auto fitted = fitGlyph(sibling.glyph(index), sibling.height, font.height, offset)) {
                append(fitted->data());
                out.borrowed.push_back(code);
                continue;
            }
        }
        lacking += " " + codeName(code);
    }
    if (!lacking.empty()) throw std::runtime_error("no glyph for" + lacking);
    return out;
}

}  // namespace skv
