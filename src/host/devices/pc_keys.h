// PC keyboard scan codes for keys without a character code, as the program sees them:
// byte 0 followed by the scan code.
#pragma once

#include <cstdint>
#include <string>

namespace skv::pcScan {

constexpr std::uint8_t up = 0x48, down = 0x50, left = 0x4B, right = 0x4D;
constexpr std::uint8_t home = 0x47, end = 0x4F, pageUp = 0x49, pageDown = 0x51;
constexpr std::uint8_t insert = 0x52, del = 0x53;
constexpr std::uint8_t ctrlLeft = 0x73, ctrlRight = 0x74, ctrlEnd = 0x75, ctrlHome = 0x77;
constexpr std::uint8_t f11 = 0x85, f12 = 0x86;

// F1 ... F12.
inline std::uint8_t functionKey(int n) { return n <= 10 ? static_cast<std::uint8_t>(0x3A + n) : (n == 11 ? f11 : f12); }

// The scan code of a letter key, which Alt+letter delivers; 0 for anything else.
inline std::uint8_t letter(char c) {
    static constexpr std::uint8_t codes[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                               0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                               0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return c >= 'a' && c <= 'z' ? codes[c - 'a'] : 0;
}

inline std::string extended(std::uint8_t scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

}  // namespace skv::pcScan
