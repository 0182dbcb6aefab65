// A panel's caption: what it tells of the log, and how it is fitted over the plot.
#pragma once

#include <cairo.h>

#include <string>

#include "readers/figure/figure_layout.h"
#include "readers/figure/figure_model.h"

namespace skv {

// The caption's text of the kind asked for ("" for none).
std::string captionText(const FigureCaption& caption, CaptionKind kind);

// Draws the caption whole from (left, top), `width` points wide: at a smaller size where its
// lines would not hold it, and on more lines where the smallest will not. Returns where it ends.
double drawCaption(cairo_t* cr, const std::string& text, double left, double top, double width);

}  // namespace skv
