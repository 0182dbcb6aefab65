// Drawing a figure of one or more sessions, one panel each, stacked.
#pragma once

#include <string>
#include <vector>

#include "readers/figure/figure_layout.h"
#include "readers/figure/figure_model.h"

namespace skv {

// Whether this build draws figures at all (it needs cairo and pango).
bool figuresInThisBuild();

// The figure's file, whole, in `format`. Throws FigureError.
std::string renderFigure(const std::vector<FigureSession>& sessions, const std::vector<TimeWindow>& windows,
                         const FigureOptions& options, FigureFormat format);

}  // namespace skv
