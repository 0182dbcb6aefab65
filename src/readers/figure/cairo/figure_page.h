// A figure's file of one page: PDF or SVG in points (millimetres in the SVG's size, its
// words as <text>), or a PNG at 300 dpi with that resolution in its pHYs chunk. The page is white, with the title
// (when there is one) across its top; `draw` fills in the rest, in points.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>

#include "readers/figure/figure_layout.h"

namespace skv {

struct FigurePage {
    double widthMm = 160, heightMm = 90;  // the title's strip included
    std::string title;                    // also the PDF's title
    std::string version;                  // of the program, for the PDF's creator
};

// The title's strip at the top of a page that has one.
constexpr double figureTitleMm = 9;

// The file's bytes, whole. `draw` is given the top of the page below the title. Throws
// FigureError when cairo fails or a PNG would be too large.
std::string renderPage(const FigurePage& page, FigureFormat format, const std::function<void(cairo_t*, double topPt)>& draw);

}  // namespace skv
