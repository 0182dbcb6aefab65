// The look every figure shares: its inks, line widths and text sizes, in points, and the
// two curves' strokes (black and red, or with --mono black solid and black dashed).
#pragma once

#include <cairo.h>

namespace skv {

constexpr double ptPerMm = 72.0 / 25.4;

struct Rgb {
    double r, g, b;
};
constexpr Rgb ink{0, 0, 0};
constexpr Rgb curveRed{0.8, 0.05, 0.05};

constexpr double axisWidthPt = 0.5;
constexpr double curveWidthPt = 0.75;
constexpr double labelPt = 7, smallPt = 6, captionPt = 7.5;

inline double mm(double v) { return v * ptPerMm; }

inline void setColour(cairo_t* cr, const Rgb& c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// The colour, width and dash of curve 0 (black) or 1 (red).
void curveStyle(cairo_t* cr, int curve, bool mono);

}  // namespace skv
