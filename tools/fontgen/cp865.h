// The character each code page 865 byte shows on the screen: the code page's own letters
// and symbols, and the PC's graphic symbols for 0x00-0x1F and 0x7F.
#pragma once

#include <cstdint>

namespace skv {

// Byte 0 maps to U+0000, which stands for the blank glyph the PC showed there.
char32_t glyphCodePoint(std::uint8_t code);

}  // namespace skv
