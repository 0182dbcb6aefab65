// Build-time tool: turns the 14- and 16-line VGA console fonts into the screen's code page 865 glyphs.
// Usage: fontgen <output.cpp> <8x14 font.psf[.gz]> <8x16 font.psf[.gz]>
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cp865_glyphs.h"
#include "font_source_writer.h"
#include "psf_font.h"

namespace {

skv::PsfFont loadFont(const std::string& path, int expectedHeight) {
    skv::PsfFont font = skv::loadPsf(path);
    if (font.height != expectedHeight)
        throw std::runtime_error(path + ": glyphs are " + std::to_string(font.height) + " rows high, expected " +
                                 std::to_string(expectedHeight));
    return font;
}

void listCodes(const char* what, const std::vector<char32_t>& codes) {
    if (codes.empty()) return;
    std::printf("  %s:", what);
    for (char32_t code : codes) std::printf(" U+%04X", unsigned(code));
    std::printf("\n");
}

// The build log says which glyphs did not come straight from the font.
void reportFallbacks(const skv::Cp865Glyphs& glyphs) {
    std::printf("fontgen: 8x%d font\n", glyphs.height);
    listCodes("drawn, not in the font", glyphs.drawnMissing);
    listCodes("drawn, the font shows another character", glyphs.drawnDistinct);
    listCodes("taken from the other font", glyphs.borrowed);
}

void writeAtomically(const std::string& path, const std::string& text) {
    // Through a temporary, so an interrupted run never leaves a half file that looks current.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) throw std::runtime_error(temporary + ": cannot write");
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) throw std::runtime_error(path + ": cannot write");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <output.cpp> <8x14 font.psf[.gz]> <8x16 font.psf[.gz]>\n", argv[0]);
        return 2;
    }
    try {
        const skv::PsfFont font14 = loadFont(argv[2], 14);
        const skv::PsfFont font16 = loadFont(argv[3], 16);
        const skv::Cp865Glyphs glyphs14 = skv::buildCp865Glyphs(font14, font16);
        const skv::Cp865Glyphs glyphs16 = skv::buildCp865Glyphs(font16, font14);
        reportFallbacks(glyphs14);
        reportFallbacks(glyphs16);
        std::ostringstream source;
        skv::writeFontSource(source, glyphs14, glyphs16);
        writeAtomically(argv[1], source.str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fontgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
