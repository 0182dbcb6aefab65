// The values of plot's options, read from their text: each gives what it set, or nothing
// when the text is no such value.
#pragma once

#include <optional>
#include <string>

#include "readers/figure/figure_layout.h"

namespace skv {

// "WIDTHxHEIGHT" in millimetres, within the sizes a panel can be drawn at.
bool parsePanelSize(const std::string& text, FigureOptions& options);
inline constexpr const char* panelSizeRule = "WIDTHxHEIGHT in millimetres, at least 70x45, at most 1000x1000";

// "black=TEXT" or "red=TEXT": the legend's name of that curve.
bool parseCurveLabel(const std::string& text, FigureOptions& options);

// "full", "short" or "none".
std::optional<CaptionKind> captionKindNamed(const std::string& text);

}  // namespace skv
