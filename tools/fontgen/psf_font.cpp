/*
 * Reads a console font into memory and turns it into glyph bytes plus a map from code point to
 * glyph index. loadPsf unpacks the file and hands the bytes to parsePsf, which picks the PSF1 or
 * PSF2 parser by the leading magic bytes. Each parser sets the dimensions first, then copies the
 * glyphs, then reads the Unicode table, because each of these steps depends on the one before.
 * Malformed input ends in a std::runtime_error, to which loadPsf adds the path.
 */
#include "psf_font.h"

#include <zlib.h>

#include <stdexcept>

namespace skv {
namespace {

constexpr std::uint8_t psf1Magic[2] = {0x36, 0x04};
constexpr std::uint8_t psf2Magic[4] = {0x72, 0xB5, 0x4A, 0x86};
constexpr unsigned psf1Mode512 = 0x01;
constexpr unsigned psf1ModeHasTable = 0x02;
constexpr unsigned psf1ModeHasSequences = 0x04;
constexpr std::uint32_t psf2HasTable = 0x01;

// The caller must have checked that four bytes exist at `at`; the PSF2 parser does so once for its
// whole 32-byte header.
std::uint32_t readLe32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

// Earlier entries win: a code point listed twice keeps its first glyph.
void addMapping(PsfFont& font, char32_t code, int glyph) { font.glyphOfCode.emplace(code, glyph); }

// font.bytesPerGlyph must be set before the call, since it gives the size of the block to copy.
void copyGlyphs(PsfFont& font, const std::vector<std::uint8_t>& b, std::size_t at, std::size_t count) {
    const std::size_t size = count * std::size_t(font.bytesPerGlyph);
    if (at + size > b.size()) throw std::runtime_error("font data is truncated");
    font.glyphData.assign(b.begin() + std::ptrdiff_t(at), b.begin() + std::ptrdiff_t(at + size));
}

// PSF1 table: per glyph, little-endian 16-bit code points, 0xFFFE before sequences, 0xFFFF at the end.
void readPsf1Table(PsfFont& font, const std::vector<std::uint8_t>& b, std::size_t at) {
    // glyphCount() is derived from the copied glyph data, so the table can only be read after
    // copyGlyphs.
    for (int glyph = 0; glyph < font.glyphCount(); ++glyph) {
        bool inSequences = false;
        for (;;) {
            if (at + 2 > b.size()) throw std::runtime_error("Unicode table is truncated");
            const unsigned code = b[at] | unsigned(b[at + 1]) << 8;
            at += 2;
            if (code == 0xFFFF) break;
            // Once a sequence starts, the rest of this glyph's entry is skipped up to 0xFFFF;
            // mapping its parts singly would claim code points the glyph does not show alone.
            if (code == 0xFFFE) inSequences = true;
            else if (!inSequences) addMapping(font, char32_t(code), glyph);
        }
    }
}

// Decodes one UTF-8 character at `at`, advancing it.
char32_t readUtf8(const std::vector<std::uint8_t>& b, std::size_t& at) {
    // The caller guarantees that a byte exists at `at`; continuation bytes are bounds-checked
    // below.
    const std::uint8_t lead = b[at++];
    int extra = 0;
    char32_t code = 0;
    if (lead < 0x80) return lead;
    if ((lead & 0xE0) == 0xC0) { extra = 1; code = lead & 0x1F; }
    else if ((lead & 0xF0) == 0xE0) { extra = 2; code = lead & 0x0F; }
    else if ((lead & 0xF8) == 0xF0) { extra = 3; code = lead & 0x07; }
    else throw std::runtime_error("bad UTF-8 in Unicode table");
    // Each continuation byte adds six bits: E2 94 80 starts as 2, becomes 0x94, then 0x2500.
    for (int i = 0; i < extra; ++i) {
        if (at >= b.size() || (b[at] & 0xC0) != 0x80) throw std::runtime_error("bad UTF-8 in Unicode table");
        code = code << 6 | (b[at++] & 0x3F);
    }
    return code;
}

// PSF2 table: per glyph, UTF-8 characters, 0xFE before sequences, 0xFF at the end.
void readPsf2Table(PsfFont& font, const std::vector<std::uint8_t>& b, std::size_t at) {
    for (int glyph = 0; glyph < font.glyphCount(); ++glyph) {
        bool inSequences = false;
        for (;;) {
            if (at >= b.size()) throw std::runtime_error("Unicode table is truncated");
            // Both markers are tested before decoding, as neither can begin a UTF-8 character and
            // readUtf8 would throw on them.
            if (b[at] == 0xFF) { ++at; break; }
            if (b[at] == 0xFE) { ++at; inSequences = true; continue; }
            const char32_t code = readUtf8(b, at);
            if (!inSequences) addMapping(font, code, glyph);
        }
    }
}

PsfFont parsePsf1(const std::vector<std::uint8_t>& b) {
    if (b.size() < 4) throw std::runtime_error("PSF1 header is truncated");
    const unsigned mode = b[2];
    PsfFont font;
    font.width = 8;
    font.height = b[3];
    // At 8 pixels wide a row is one byte, so the glyph size equals the height.
    font.bytesPerGlyph = b[3];
    if (font.height == 0) throw std::runtime_error("PSF1 font has zero height");
    copyGlyphs(font, b, 4, (mode & psf1Mode512) ? 512 : 256);
    // The table follows the glyphs directly: with 256 glyphs of 16 rows it starts at 4 + 4096 =
    // 4100.
    if (mode & (psf1ModeHasTable | psf1ModeHasSequences)) readPsf1Table(font, b, 4 + font.glyphData.size());
    return font;
}

PsfFont parsePsf2(const std::vector<std::uint8_t>& b) {
    if (b.size() < 32) throw std::runtime_error("PSF2 header is truncated");
    const std::uint32_t headerSize = readLe32(b, 8);
    const std::uint32_t flags = readLe32(b, 12);
    const std::uint32_t count = readLe32(b, 16);
    const std::uint32_t charSize = readLe32(b, 20);
    PsfFont font;
    font.height = int(readLe32(b, 24));
    font.width = int(readLe32(b, 28));
    font.bytesPerGlyph = int(charSize);
    // Rows are padded to whole bytes, so an 8x16 glyph must take 16 bytes and a 9x16 one 32.
    if (font.width <= 0 || font.height <= 0 || count == 0 || count > 0x10000 ||
        charSize != std::uint32_t((font.width + 7) / 8 * font.height))
        throw std::runtime_error("PSF2 header is inconsistent");
    // The glyphs start where the header says it ends, so a header longer than 32 bytes is skipped
    // whole.
    copyGlyphs(font, b, headerSize, count);
    if (flags & psf2HasTable) readPsf2Table(font, b, headerSize + font.glyphData.size());
    return font;
}

}  // namespace

PsfFont parsePsf(const std::vector<std::uint8_t>& bytes) {
    // The size tests come first so that short or empty input falls through to the error below.
    if (bytes.size() >= 2 && bytes[0] == psf1Magic[0] && bytes[1] == psf1Magic[1]) return parsePsf1(bytes);
    if (bytes.size() >= 4 && bytes[0] == psf2Magic[0] && bytes[1] == psf2Magic[1] && bytes[2] == psf2Magic[2] &&
        bytes[3] == psf2Magic[3])
        return parsePsf2(bytes);
    throw std::runtime_error("not a PSF font");
}

PsfFont loadPsf(const std::string& path) {
    // gzread passes an uncompressed file through unchanged, so plain .psf works too.
    gzFile in = gzopen(path.c_str(), "rb");
    if (!in) throw std::runtime_error(path + ": cannot open");
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[16384];
    int got = 0;
    while ((got = gzread(in, chunk, sizeof chunk)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    // gzread gives 0 at the end of the data and a negative value on an error, which is the only
    // way to tell the two apart after the loop.
    const bool failed = got < 0;
    gzclose(in);
    if (failed) throw std::runtime_error(path + ": cannot decompress");
    try {
        return parsePsf(bytes);
    } catch (const std::runtime_error& e) {
        // The parsers see only bytes, so the path is added here for the message to name the file.
        throw std::runtime_error(path + ": " + e.what());
    }
}

}  // namespace skv
