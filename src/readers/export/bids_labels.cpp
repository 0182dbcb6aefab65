/*
 * Turns a log's UTF-8 words into BIDS labels in one pass, and checks labels that were given. Each
 * step decodes one code point: an ASCII letter or digit is kept, another ASCII character is
 * dropped, and anything higher is looked up in a sorted table of spellings and dropped when it has
 * no entry. Making and checking share one test of what a label may hold, and the spellings are
 * ASCII letters, so a label made here passes the check unless it is empty. No state is kept
 * between calls.
 */
#include "readers/export/bids_labels.h"

#include <algorithm>
#include <cstdint>

namespace skv {

namespace {

// One row of the table below. The rows must stay in rising order of `letter`, as they are found by
// binary search.
struct Spelling {
    char32_t letter;
    const char* ascii;
};

// The letters of Latin-1 and Latin Extended-A as they are written in ASCII, by code point.
constexpr Spelling spellings[] = {
    {0x00C0, "A"}, {0x00C1, "A"}, {0x00C2, "A"}, {0x00C3, "A"}, {0x00C4, "A"}, {0x00C5, "A"}, {0x00C6, "Ae"},
    {0x00C7, "C"}, {0x00C8, "E"}, {0x00C9, "E"}, {0x00CA, "E"}, {0x00CB, "E"}, {0x00CC, "I"}, {0x00CD, "I"},
    {0x00CE, "I"}, {0x00CF, "I"}, {0x00D0, "D"}, {0x00D1, "N"}, {0x00D2, "O"}, {0x00D3, "O"}, {0x00D4, "O"},
    {0x00D5, "O"}, {0x00D6, "O"}, {0x00D8, "O"}, {0x00D9, "U"}, {0x00DA, "U"}, {0x00DB, "U"}, {0x00DC, "U"},
    {0x00DD, "Y"}, {0x00DE, "Th"}, {0x00DF, "ss"}, {0x00E0, "a"}, {0x00E1, "a"}, {0x00E2, "a"}, {0x00E3, "a"},
    {0x00E4, "a"}, {0x00E5, "a"}, {0x00E6, "ae"}, {0x00E7, "c"}, {0x00E8, "e"}, {0x00E9, "e"}, {0x00EA, "e"},
    {0x00EB, "e"}, {0x00EC, "i"}, {0x00ED, "i"}, {0x00EE, "i"}, {0x00EF, "i"}, {0x00F0, "d"}, {0x00F1, "n"},
    {0x00F2, "o"}, {0x00F3, "o"}, {0x00F4, "o"}, {0x00F5, "o"}, {0x00F6, "o"}, {0x00F8, "o"}, {0x00F9, "u"},
    {0x00FA, "u"}, {0x00FB, "u"}, {0x00FC, "u"}, {0x00FD, "y"}, {0x00FE, "th"}, {0x00FF, "y"}, {0x0100, "A"},
    {0x0101, "a"}, {0x0102, "A"}, {0x0103, "a"}, {0x0104, "A"}, {0x0105, "a"}, {0x0106, "C"}, {0x0107, "c"},
    {0x0108, "C"}, {0x0109, "c"}, {0x010A, "C"}, {0x010B, "c"}, {0x010C, "C"}, {0x010D, "c"}, {0x010E, "D"},
    {0x010F, "d"}, {0x0110, "D"}, {0x0111, "d"}, {0x0112, "E"}, {0x0113, "e"}, {0x0114, "E"}, {0x0115, "e"},
    {0x0116, "E"}, {0x0117, "e"}, {0x0118, "E"}, {0x0119, "e"}, {0x011A, "E"}, {0x011B, "e"}, {0x011C, "G"},
    {0x011D, "g"}, {0x011E, "G"}, {0x011F, "g"}, {0x0120, "G"}, {0x0121, "g"}, {0x0122, "G"}, {0x0123, "g"},
    {0x0124, "H"}, {0x0125, "h"}, {0x0126, "H"}, {0x0127, "h"}, {0x0128, "I"}, {0x0129, "i"}, {0x012A, "I"},
    {0x012B, "i"}, {0x012C, "I"}, {0x012D, "i"}, {0x012E, "I"}, {0x012F, "i"}, {0x0130, "I"}, {0x0131, "i"},
    {0x0132, "Ij"}, {0x0133, "ij"}, {0x0134, "J"}, {0x0135, "j"}, {0x0136, "K"}, {0x0137, "k"}, {0x0138, "k"},
    {0x0139, "L"}, {0x013A, "l"}, {0x013B, "L"}, {0x013C, "l"}, {0x013D, "L"}, {0x013E, "l"}, {0x013F, "L"},
    {0x0140, "l"}, {0x0141, "L"}, {0x0142, "l"}, {0x0143, "N"}, {0x0144, "n"}, {0x0145, "N"}, {0x0146, "n"},
    {0x0147, "N"}, {0x0148, "n"}, {0x0149, "n"}, {0x014A, "Ng"}, {0x014B, "ng"}, {0x014C, "O"}, {0x014D, "o"},
    {0x014E, "O"}, {0x014F, "o"}, {0x0150, "O"}, {0x0151, "o"}, {0x0152, "Oe"}, {0x0153, "oe"}, {0x0154, "R"},
    {0x0155, "r"}, {0x0156, "R"}, {0x0157, "r"}, {0x0158, "R"}, {0x0159, "r"}, {0x015A, "S"}, {0x015B, "s"},
    {0x015C, "S"}, {0x015D, "s"}, {0x015E, "S"}, {0x015F, "s"}, {0x0160, "S"}, {0x0161, "s"}, {0x0162, "T"},
    {0x0163, "t"}, {0x0164, "T"}, {0x0165, "t"}, {0x0166, "T"}, {0x0167, "t"}, {0x0168, "U"}, {0x0169, "u"},
    {0x016A, "U"}, {0x016B, "u"}, {0x016C, "U"}, {0x016D, "u"}, {0x016E, "U"}, {0x016F, "u"}, {0x0170, "U"},
    {0x0171, "u"}, {0x0172, "U"}, {0x0173, "u"}, {0x0174, "W"}, {0x0175, "w"}, {0x0176, "Y"}, {0x0177, "y"},
    {0x0178, "Y"}, {0x0179, "Z"}, {0x017A, "z"}, {0x017B, "Z"}, {0x017C, "z"}, {0x017D, "Z"}, {0x017E, "z"},
    {0x017F, "s"},
};

// Plain ranges instead of std::isalnum, whose answer depends on the locale and which is undefined
// for a negative char.
bool asciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// The code point at `at` and the bytes it takes; a byte that starts no UTF-8 sequence is
// one of its own that no table holds.
std::pair<char32_t, std::size_t> decode(std::string_view text, std::size_t at) {
    // Unsigned, as a char may be signed and the shifts below would then carry the sign along. 0xC3
    // >> 5 is 6, so it leads two bytes.
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // A sequence cut off by the end of the text is refused here, so the loop below never reads
    // past it.
    if (length == 0 || at + length > text.size()) return {0xFFFD, 1};
    // The mask leaves the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        // Only the lead byte is used up, so an ASCII letter after a broken sequence is still
        // decoded and kept.
        if ((next & 0xC0) != 0x80) return {0xFFFD, 1};
        // Six bits from each further byte: "ø" is C3 B8, so 0x03 << 6 gives 0xC0, and with 0x38
        // that is 0xF8.
        c = (c << 6) | (next & 0x3F);
    }
    return {c, length};
}

}  // namespace

// The empty text needs its own test, as all_of holds for an empty range.
bool isBidsLabel(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), asciiAlnum); }

std::string bidsLabelFor(std::string_view name) {
    std::string label;
    for (std::size_t at = 0; at < name.size();) {
        const auto [c, length] = decode(name, at);
        // Moves on before either branch; the length is at least 1, so the loop ends on any input.
        at += length;
        if (c < 0x80) {
            if (asciiAlnum(static_cast<char>(c))) label += static_cast<char>(c);
            continue;
        }
        // lower_bound gives the first row not below `c`, which need not be `c` itself: U+00D7 (the
        // multiplication sign) has no row and lands on U+00D8, and without the comparison that
        // follows it would become "O".
        const auto found = std::lower_bound(std::begin(spellings), std::end(spellings), c,
                                            [](const Spelling& s, char32_t x) { return s.letter < x; });
        if (found != std::end(spellings) && found->letter == c) label += found->ascii;
    }
    // A mark that stands as a code point of its own has no row either, so "a" followed by U+0308
    // gives "a", just as the single letter U+00E4 does.
    return label;
}

}  // namespace skv
