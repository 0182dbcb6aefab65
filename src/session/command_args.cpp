/*
 * Reports usage errors and reads seconds for the log commands.
 */
#include "session/command_args.h"

#include <cmath>
#include <cstdlib>
#include <iostream>

namespace skv {

int usageError(const std::string& message, const char* form) {
    std::cerr << "skalventor: " << message << "\nUsage: " << form << "\n";
    return 2;
}

std::optional<double> secondsArg(const std::string& text) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The number must fill the text: "1.5" passes, while "5s", "inf" and "-1" give nothing.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v) || v < 0) return std::nullopt;
    return v;
}

}  // namespace skv
