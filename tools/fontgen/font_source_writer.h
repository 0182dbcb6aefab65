// Writes the generated C++ source that defines skv::font8x14() and skv::font8x16().
#pragma once

#include <ostream>

#include "cp865_glyphs.h"

namespace skv {

void writeFontSource(std::ostream& out, const Cp865Glyphs& glyphs14, const Cp865Glyphs& glyphs16);

}  // namespace skv
