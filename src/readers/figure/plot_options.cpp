/*
 * Turns the text of plot's size, label and caption options into values; the two parsers that fill
 * FigureOptions write to it only after the whole text has passed, so a refused text leaves it as
 * it was.
 */
#include "readers/figure/plot_options.h"

#include "readers/commands/number_options.h"

namespace skv {

namespace {

// The figure's panels need room for their margins; beyond a metre is no figure.
constexpr double minWidthMm = 70, minHeightMm = 45, maxSideMm = 1000;

}  // namespace

bool parsePanelSize(const std::string& text, FigureOptions& o) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    const auto w = positiveDecimal(text.substr(0, x), maxSideMm), h = positiveDecimal(text.substr(x + 1), maxSideMm);
    if (!w || !h || *w < minWidthMm || *h < minHeightMm) return false;
    o.widthMm = *w;
    o.heightMm = *h;
    return true;
}

bool parseCurveLabel(const std::string& text, FigureOptions& o) {
    // Splitting at the first equals sign lets the label hold more of them: "red=a=b" names the red
    // curve "a=b", while "red=" is refused.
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

}  // namespace skv
