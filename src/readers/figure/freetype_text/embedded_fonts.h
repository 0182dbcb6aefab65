// DejaVu Sans and DejaVu Sans Bold, inside the program: a Windows PC has neither, and a
// figure must come out the same wherever it is drawn.
#pragma once

#include <span>

namespace skv {

std::span<const unsigned char> dejaVuSans();
std::span<const unsigned char> dejaVuSansBold();

}  // namespace skv
