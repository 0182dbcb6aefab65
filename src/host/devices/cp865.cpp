/*
 * Converts between UTF-8 text and code page bytes one character at a time, by way of Unicode code
 * points. Incoming text goes through a decoder and then a binary search of a reverse table;
 * outgoing bytes index an array directly and are then encoded. The reverse table is built from
 * that same array at compile time, so a change to the array reaches both directions. The glyph
 * functions take the outgoing path too, but swap control codes for symbols first. No state is kept
 * between calls.
 */
#include "host/devices/cp865.h"

#include <algorithm>
#include <array>
#include <utility>

namespace skv {

namespace {

// Stands in neither upperHalf nor aliases, so unicodeToCp865 finds no byte for it and malformed
// input takes the same path as an unmappable character.
constexpr char32_t replacementCharacter = 0xFFFD;

// 0x80 to 0xFF. It differs from code page 437 only at 0x9B (ø), 0x9D (Ø) and 0xAF (¤).
constexpr std::array<char32_t, 128> upperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00A4,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// What the PC's screen showed for the control codes.
constexpr std::array<char32_t, 32> controlSymbols = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
};

using Entry = std::pair<char32_t, std::uint8_t>;

// Look-alikes a keyboard or a file name may carry for the same glyph: Greek beta and mu
// for ß and µ, the ohm sign, and the house glyph the PC showed at 0x7F.
constexpr std::array<Entry, 4> aliases = {{
    {0x03B2, 0xE1}, {0x03BC, 0xE6}, {0x2126, 0xEA}, {0x2302, 0x7F},
}};

// The 128 upper-half entries plus the aliases, sorted by code point because unicodeToCp865
// searches by halves. An alias adds a second code point for a byte, never a second byte for a code
// point: U+03A9 and U+2126 both lead to 0xEA, while 0xEA decodes to U+03A9.
constexpr auto reverseTable = [] {
    std::array<Entry, upperHalf.size() + aliases.size()> table{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < upperHalf.size(); ++i)
        table[n++] = {upperHalf[i], static_cast<std::uint8_t>(0x80 + i)};
    for (const Entry& alias : aliases) table[n++] = alias;
    std::sort(table.begin(), table.end());
    return table;
}();

}  // namespace

char32_t cp865ToUnicode(std::uint8_t byte) {
    return byte < 0x80 ? char32_t{byte} : upperHalf[byte - 0x80];
}

// The control symbols are not in the table, so this does not undo glyphCodePoint: U+263A gives
// nothing, though byte 0x01 is shown as it.
std::optional<std::uint8_t> unicodeToCp865(char32_t codePoint) {
    if (codePoint < 0x80) return static_cast<std::uint8_t>(codePoint);
    auto it = std::lower_bound(reverseTable.begin(), reverseTable.end(), codePoint,
                               [](const Entry& e, char32_t cp) { return e.first < cp; });
    // The search stops at the first entry not below the code point, which may be a larger one:
    // U+0100 lands on U+0192 and must be refused.
    if (it == reverseTable.end() || it->first != codePoint) return std::nullopt;
    return it->second;
}

// `pos` must be below text.size(), since the lead byte is read unchecked. Each call moves `pos` on
// by at least one, so a loop over the text ends.
char32_t decodeUtf8(std::string_view text, std::size_t& pos) {
    auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    auto malformed = [&pos] {
        ++pos;
        return replacementCharacter;
    };
    const unsigned char lead = byteAt(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    // Sequence length, the lead byte's payload and the smallest code point of that length.
    struct Form {
        unsigned char mask, pattern;
        std::size_t length;
        char32_t minimum;
    };
    // The bits outside `mask` are the lead byte's payload. A stray continuation byte (0x80 to
    // 0xBF) or a lead from 0xF8 up matches no form.
    constexpr Form forms[] = {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
    const Form* form = nullptr;
    for (const Form& f : forms)
        if ((lead & f.mask) == f.pattern) form = &f;
    // The length check comes before the loop below, which reads up to pos + length - 1 without
    // checking again.
    if (!form || pos + form->length > text.size()) return malformed();
    // For C3 B8 the lead leaves 3, and the next byte makes it (3 << 6) | 0x38 = 0xF8, "ø".
    char32_t cp = lead & static_cast<unsigned char>(~form->mask);
    for (std::size_t i = 1; i < form->length; ++i) {
        const unsigned char next = byteAt(pos + i);
        // `pos` still stands on the lead here, so one byte is skipped and a good character after
        // it survives: C3 41 gives U+FFFD, then "A".
        if ((next & 0xC0) != 0x80) return malformed();
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < form->minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return malformed();
    pos += form->length;
    return cp;
}

// The caller must pass a valid code point, as surrogates and values past U+10FFFF are not checked
// for. U+2588 becomes E2 96 88.
void appendUtf8(std::string& out, char32_t cp) {
    auto put = [&out](unsigned value) { out.push_back(static_cast<char>(value)); };
    if (cp < 0x80) {
        put(cp);
    } else if (cp < 0x800) {
        put(0xC0 | (cp >> 6));
        put(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        put(0xE0 | (cp >> 12));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    } else {
        put(0xF0 | (cp >> 18));
        put(0x80 | ((cp >> 12) & 0x3F));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    }
}

std::string utf8ToCp865(std::string_view utf8, std::optional<char> replacement) {
    std::string out;
    // A character takes at least one byte of input and yields at most one of output, so this is
    // enough.
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = decodeUtf8(utf8, pos);
        // A U+FFFD in the input is as unmappable as a malformed byte.
        const std::optional<std::uint8_t> byte = unicodeToCp865(cp);
        if (byte) {
            out.push_back(static_cast<char>(*byte));
        } else if (replacement) {
            out.push_back(*replacement);
        }
    }
    return out;
}

std::string cp865ToUtf8(std::string_view cp865) {
    std::string out;
    out.reserve(cp865.size() * 2);
    // The cast keeps bytes from 0x80 up positive where char is signed; they index the table.
    for (char c : cp865) appendUtf8(out, cp865ToUnicode(static_cast<std::uint8_t>(c)));
    return out;
}

char32_t glyphCodePoint(std::uint8_t byte) {
    if (byte < 0x20) return controlSymbols[byte];
    // 0x7F lies between the two tables, so it has its own case.
    if (byte == 0x7F) return 0x2302;  // ⌂
    return cp865ToUnicode(byte);
}

std::string cp865GlyphsToUtf8(std::string_view cp865) {
    std::string out;
    out.reserve(cp865.size() * 2);
    for (char c : cp865) {
        const char32_t shown = glyphCodePoint(static_cast<std::uint8_t>(c));
        // U+0000 would otherwise go out as a NUL byte.
        appendUtf8(out, shown == 0 ? U' ' : shown);
    }
    return out;
}

}  // namespace skv
