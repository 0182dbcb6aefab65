// A PC Screen Font (PSF1 or PSF2, optionally gzip-compressed) with its Unicode table.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace skv {

struct PsfFont {
    int width = 0;
    int height = 0;
    int bytesPerGlyph = 0;
    std::vector<std::uint8_t> glyphData;            // glyphCount() glyphs of bytesPerGlyph bytes
    std::unordered_map<char32_t, int> glyphOfCode;  // single code points only; sequences are ignored

    int glyphCount() const { return bytesPerGlyph ? int(glyphData.size()) / bytesPerGlyph : 0; }
    const std::uint8_t* glyph(int index) const { return glyphData.data() + index * bytesPerGlyph; }
};

// Parses a font image already in memory; throws std::runtime_error on a malformed one.
PsfFont parsePsf(const std::vector<std::uint8_t>& bytes);

// Reads a .psf or .psf.gz file and parses it; throws std::runtime_error naming the file.
PsfFont loadPsf(const std::string& path);

}  // namespace skv
