// The instruction screen's text, English and then Norwegian, as lines of coloured pieces.
// Bytes are code page 865: 0x86 is "å", 0x9B is "ø".
#pragma once

#include <string_view>
#include <vector>

namespace skv {

struct TextPiece {
    int color;
    std::string_view text;
};

// A line with no pieces is an empty line in the colour last set.
using TextLine = std::vector<TextPiece>;

const std::vector<TextLine>& instructionLines();

}  // namespace skv
