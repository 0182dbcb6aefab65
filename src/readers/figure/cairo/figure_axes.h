// The two axes of a figure's plot area, as every figure draws them: the lines, outward
// ticks, tick labels, the x axis's title below and the y axis's title turned along it.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace skv {

struct PlotArea {
    double left, right, top, bottom;  // points
};

struct AxisTick {
    double at;  // points, along its axis
    std::string label;
};

// An empty x title is left out (the panels above the last of a stack).
void drawPlotAxes(cairo_t* cr, const PlotArea& area, const std::vector<AxisTick>& xTicks,
                  const std::vector<AxisTick>& yTicks, const std::string& xTitle, const std::string& yTitle);

}  // namespace skv
