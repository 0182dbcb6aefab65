// Text of an SVG figure as <text> elements, so that the figure's words stay words in an
// editor and in renderers without cairo: cairo's SVG surface writes each glyph as an
// outline. The drawing collects each line where it would have drawn it; the lines are
// written after cairo's own elements.
#pragma once

#include <string>
#include <vector>

namespace skv {

struct SvgTextLine {
    std::string utf8;
    double x = 0, y = 0;  // the baseline's start, in the SVG's units
    double sizeUnits = 0;
    double angleDegrees = 0;  // counter-clockwise
    bool bold = false;
    double red = 0, green = 0, blue = 0;
};

using SvgTextLines = std::vector<SvgTextLine>;

// The lines as a group of <text> elements in `family`.
std::string svgTextElements(const SvgTextLines& lines, const std::string& family);

// `svg` (a whole document) with `elements` placed before its closing tag.
std::string withElements(const std::string& svg, const std::string& elements);

}  // namespace skv
