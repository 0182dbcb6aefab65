#include "readers/rows/rounded_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace skv {

std::string roundedText(double value, int places) {
    const double scale = std::pow(10.0, places);
    // The small nudge keeps a decimal half that binary holds a hair below (66.65) a half.
    const double scaled = std::fabs(value) * scale;
    double rounded = std::floor(scaled + 0.5 + 1e-9 * std::max(1.0, scaled)) / scale;
    if (value < 0 && rounded != 0) rounded = -rounded;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", places, rounded);
    return text;
}

}  // namespace skv
