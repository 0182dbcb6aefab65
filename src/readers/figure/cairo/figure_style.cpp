/*
 * Sets the pen for one curve, clearing any dash left on the context when the curve is to be solid.
 */
#include "readers/figure/cairo/figure_style.h"

namespace skv {

void curveStyle(cairo_t* cr, int curve, bool mono) {
    setColour(cr, curve == 1 && !mono ? curveRed : ink);
    cairo_set_line_width(cr, curveWidthPt);
    const double dash[] = {mm(1.2), mm(0.7)};
    if (curve == 1 && mono) cairo_set_dash(cr, dash, 2, 0);
    else cairo_set_dash(cr, nullptr, 0, 0);
}

}  // namespace skv
