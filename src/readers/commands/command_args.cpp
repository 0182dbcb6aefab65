#include "readers/commands/command_args.h"

#include <cmath>
#include <cstdlib>
#include <iostream>

#include "host/system/shown_text.h"

namespace skv {

int usage(const std::string& message, const char* form) {
    std::cerr << "skalventor: " << shownText(message) << "\nUsage: " << form << "\n";
    return 2;
}

std::optional<double> seconds(const std::string& text) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v) || v < 0) return std::nullopt;
    return v;
}

void noteTornLine(const std::string& log, const std::string& tornLine) {
    if (!tornLine.empty()) std::cerr << "skalventor: " << shownText(log + ": " + tornLine) << "\n";
}

}  // namespace skv
