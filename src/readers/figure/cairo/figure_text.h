// Text on a figure, laid out with pango in DejaVu Sans at sizes in points.
#pragma once

#include <cairo.h>

#include <string>

namespace skv {

struct TextStyle {
    double sizePt = 7;
    bool bold = false;
    double alignX = 0;  // 0 left, 0.5 centre, 1 right of the anchor
    double alignY = 0;  // 0 top, 0.5 middle, 1 bottom
    double angle = 0;   // radians, counter-clockwise
    double maxWidth = 0;  // ellipsized beyond this many points (0: no limit)
};

// Draws `utf8` anchored at (x, y) in the current colour; returns its width in points.
double drawText(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& style);

// The width `utf8` would take, in points.
double textWidth(cairo_t* cr, const std::string& utf8, const TextStyle& style);

// Throws FigureError unless pango finds DejaVu Sans itself rather than a stand-in.
void requireFigureFont();

}  // namespace skv
