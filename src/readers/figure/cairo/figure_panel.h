// One panel of a figure: the cumulative record of a session's two curves in a time window,
// with its axes, markers, pause line, rate key and caption. Units are points.
#pragma once

#include <cairo.h>

#include <string>

#include "readers/figure/cairo/figure_style.h"
#include "readers/figure/figure_layout.h"
#include "readers/figure/figure_model.h"

namespace skv {

// Draws the panel with its top left corner at (0, topPt), options.widthMm by heightMm,
// with `letter` (may be empty) before its caption.
void drawPanel(cairo_t* cr, const FigureSession& session, const TimeWindow& window, const FigureOptions& options,
               double topPt, const std::string& letter);

}  // namespace skv
