/*
 * Picks the code point whose picture stands for a screen byte: control codes and 0x7F are answered
 * here, and cp865ToUnicode answers for the rest.
 */
#include "cp865.h"

#include <array>

#include "host/devices/cp865.h"

namespace skv {
namespace {

// What the PC's screen showed for the control codes.
constexpr std::array<char32_t, 32> controlSymbols = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
};

}  // namespace

char32_t glyphCodePoint(std::uint8_t code) {
    // The bound equals the table's 32 entries, so 0x1F is the last index used.
    if (code < 0x20) return controlSymbols[code];
    if (code == 0x7F) return 0x2302;  // ⌂
    return cp865ToUnicode(code);
}

}  // namespace skv
