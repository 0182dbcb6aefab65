// Drawing the study's graph, one panel a subject, stacked on the shared session axis.
#pragma once

#include <string>

#include "readers/figure/figure_layout.h"
#include "readers/study/study_graph.h"

namespace skv {

// The figure's file, whole, in `format`. Throws FigureError.
std::string renderStudy(const StudyGraph& graph, FigureFormat format);

}  // namespace skv
