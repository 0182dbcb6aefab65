/*
 * Draws the frame around a plot whose scales the caller has already applied: tick positions arrive
 * in points, so nothing here maps data to the page. Lines and ticks are stroked first, then the x
 * labels and title, then the y labels, whose measured widths decide where the y title goes.
 */
#include "readers/figure/cairo/figure_axes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "readers/figure/cairo/figure_style.h"
#include "readers/figure/cairo/figure_text.h"

namespace skv {

void drawPlotAxes(cairo_t* cr, const PlotArea& a, const std::vector<AxisTick>& xTicks, const std::vector<AxisTick>& yTicks,
                  const std::string& xTitle, const std::string& yTitle) {
    setColour(cr, ink);
    cairo_set_line_width(cr, axisWidthPt);
    cairo_move_to(cr, a.left, a.top);
    cairo_line_to(cr, a.left, a.bottom);
    cairo_line_to(cr, a.right, a.bottom);
    for (const AxisTick& t : xTicks) {
        cairo_move_to(cr, t.at, a.bottom);
        cairo_rel_line_to(cr, 0, mm(1.2));
    }
    for (const AxisTick& t : yTicks) {
        cairo_move_to(cr, a.left, t.at);
        cairo_rel_line_to(cr, -mm(1.2), 0);
    }
    // Both axes and their ticks form one path, so this single stroke draws them all.
    cairo_stroke(cr);

    TextStyle label{.sizePt = labelPt, .alignX = 0.5};
    for (const AxisTick& t : xTicks) drawText(cr, t.label, t.at, a.bottom + mm(1.8), label);
    if (!xTitle.empty()) drawText(cr, xTitle, (a.left + a.right) / 2, a.bottom + mm(5.2), label);
    label.alignX = 1, label.alignY = 0.5;
    double widest = 0;
    // The widest label is kept so that the turned title clears it, whether the counts have one
    // digit or five.
    for (const AxisTick& t : yTicks) widest = std::max(widest, drawText(cr, t.label, a.left - mm(2), t.at, label));
    // Centred on the axis, and no longer than it, so that a low panel keeps it off the caption.
    const double room = a.bottom - a.top + mm(4);
    const TextStyle yStyle{.sizePt = labelPt, .alignY = 1, .angle = std::numbers::pi / 2, .maxWidth = room, .fit = TextFit::shrink};
    const double width = textWidth(cr, yTitle, yStyle);
    // The turned text runs upwards, so starting half its width below the axis's middle centres it.
    drawText(cr, yTitle, a.left - mm(2.5) - widest - mm(1), (a.top + a.bottom) / 2 + width / 2, yStyle);
}

}  // namespace skv
