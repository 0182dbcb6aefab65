// A figure as the readers print it: a fixed number of decimals, rounded half away from zero
// as a reader rounds by hand (6.25 to one decimal is 6.3, -6.25 is -6.3).
#pragma once

#include <string>

namespace skv {

std::string roundedText(double value, int places);

}  // namespace skv
