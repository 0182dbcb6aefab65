// The number rules of the console: singles are floats computed in double and rounded
// once when stored; storing into a 16-bit integer rounds half to even and overflows
// outside -32768 ... 32767; floor takes the whole part.
#pragma once

#include <cstdint>
#include <string>

namespace skv {

using Single = float;

// Nearest integer, an exact half going to the even neighbour.
double roundHalfEven(double value);

// Stores a value computed at higher precision; "Overflow" beyond the single range.
Single toSingle(double value);

// Stores into a 16-bit integer; "Overflow" outside -32768 ... 32767.
std::int16_t toInt16(double value);

// Rounds for pixel work, where the result is clipped anyway: never overflows.
std::int32_t toPixel(double value);

// The number texts: a sign place (blank or "-") and the digits; no trailing blank.
std::string integerText(std::int64_t value);
std::string formatSingle(Single value);

}  // namespace skv
