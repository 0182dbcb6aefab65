// The display's own 8-pixel-wide fonts, covering code page 865. Generated at build time
// from the VGA console fonts; bit 7 of a row byte is the leftmost pixel.
#pragma once

#include <cstdint>

namespace skv {

struct Font {
    int height;                  // 14 or 16
    const std::uint8_t* glyphs;  // 256 glyphs of `height` row bytes each

    const std::uint8_t* glyph(std::uint8_t code) const { return glyphs + code * height; }
};

const Font& font8x14();
const Font& font8x16();

}  // namespace skv
