// Text on a figure, laid out with pango in DejaVu Sans at sizes in points.
#pragma once

#include <cairo.h>

#include <string>

#include "readers/figure/cairo/svg_text.h"

namespace skv {

// What a text longer than its room does: it breaks into lines, or it shrinks to one.
enum class TextFit { wrap, shrink };

struct TextStyle {
    double sizePt = 7;
    bool bold = false;
    double alignX = 0;  // 0 left, 0.5 centre, 1 right of the anchor
    double alignY = 0;  // 0 top, 0.5 middle, 1 bottom
    double angle = 0;   // radians, counter-clockwise
    double maxWidth = 0;  // points (0: no limit); text is never cut at it
    TextFit fit = TextFit::wrap;
};

struct TextBox {
    double width = 0, height = 0;  // points
};

// Draws `utf8` anchored at (x, y) in the current colour; returns its width in points.
double drawText(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& style);

// The room `utf8` would take, in points.
TextBox textBox(cairo_t* cr, const std::string& utf8, const TextStyle& style);
double textWidth(cairo_t* cr, const std::string& utf8, const TextStyle& style);

// From now on the text drawn on `cr` goes into `lines` as the SVG's <text>, not as glyphs.
void collectTextAsSvg(cairo_t* cr, SvgTextLines* lines);

// Throws FigureError unless pango finds DejaVu Sans itself rather than a stand-in.
void requireFigureFont();

// The figures' one typeface.
extern const char* const figureFontFamily;

}  // namespace skv
