#include "readers/figure/plot_options.h"

#include <cstdlib>

#include "readers/commands/command_args.h"

namespace skv {

namespace {

// The figure's panels need room for their margins; beyond a metre is no figure.
constexpr double minWidthMm = 70, minHeightMm = 45, maxSideMm = 1000;

}  // namespace

bool parsePanelSize(const std::string& text, FigureOptions& o) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    const auto w = seconds(text.substr(0, x)), h = seconds(text.substr(x + 1));
    if (!w || !h || *w < minWidthMm || *h < minHeightMm || *w > maxSideMm || *h > maxSideMm) return false;
    o.widthMm = *w;
    o.heightMm = *h;
    return true;
}

bool parseCurveLabel(const std::string& text, FigureOptions& o) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals + 1 == text.size()) return false;
    const std::string curve = text.substr(0, equals);
    if (curve != "black" && curve != "red") return false;
    o.labels[curve == "black" ? 0 : 1] = text.substr(equals + 1);
    return true;
}

std::optional<CaptionKind> captionKindNamed(const std::string& text) {
    if (text == "full") return CaptionKind::full;
    if (text == "short") return CaptionKind::brief;
    if (text == "none") return CaptionKind::none;
    return std::nullopt;
}

std::optional<long> positiveWhole(const std::string& text) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || end != text.c_str() + text.size() || v < 1 || v > 1'000'000'000) return std::nullopt;
    return v;
}

}  // namespace skv
