#include "readers/commands/command_args.h"

#include <algorithm>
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

std::optional<std::int64_t> wholeMilliseconds(const std::string& text, double least) {
    constexpr double maxSeconds = 1e9;
    const auto v = seconds(text);
    if (!v || *v < least || *v > maxSeconds) return std::nullopt;
    const double ms = *v * 1000;
    if (std::fabs(ms - std::round(ms)) > 1e-6 * std::max(1.0, ms)) return std::nullopt;
    return std::llround(ms);
}

void noteTornLine(const std::string& log, const std::string& tornLine) {
    if (!tornLine.empty()) std::cerr << "skalventor: " << shownText(log + ": " + tornLine) << "\n";
}

}  // namespace skv
