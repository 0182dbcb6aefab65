#include "console/file_pattern.h"

#include <cstddef>

namespace skv {

namespace {

// Lower- and upper-case pairs of code page 865 beyond ASCII.
constexpr std::uint8_t letterPairs[][2] = {
    {0x81, 0x9A},  // ü Ü
    {0x82, 0x90},  // é É
    {0x84, 0x8E},  // ä Ä
    {0x86, 0x8F},  // å Å
    {0x87, 0x80},  // ç Ç
    {0x91, 0x92},  // æ Æ
    {0x94, 0x99},  // ö Ö
    {0x9B, 0x9D},  // ø Ø
    {0xA4, 0xA5},  // ñ Ñ
};

bool sameLetter(char a, char b) {
    return upperCp865(static_cast<std::uint8_t>(a)) == upperCp865(static_cast<std::uint8_t>(b));
}

}  // namespace

std::uint8_t upperCp865(std::uint8_t byte) {
    if (byte >= 'a' && byte <= 'z') return static_cast<std::uint8_t>(byte - 'a' + 'A');
    for (const auto& pair : letterPairs)
        if (byte == pair[0]) return pair[1];
    return byte;
}

bool matchesPattern(std::string_view name, std::string_view pattern) {
    if (pattern == "*.*") pattern = "*";
    // Greedy with one point of return: the last star seen takes one more character
    // whenever the rest fails, so the match is linear in practice and never recursive.
    std::size_t n = 0, p = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || sameLetter(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace skv
