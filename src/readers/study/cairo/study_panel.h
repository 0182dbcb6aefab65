// One subject's panel of the study: its sessions' points and lines, the phase lines and
// names, the axes and the subject's name. Units are points.
#pragma once

#include <cairo.h>

#include "readers/study/study_graph.h"

namespace skv {

// Draws panel `index` of the graph with its top left corner at (0, topPt); the last panel
// carries the session axis's title.
void drawStudyPanel(cairo_t* cr, const StudyGraph& graph, std::size_t index, double topPt);

// The legend of the curves drawn and of the open points, from (x, y) down.
void drawStudyLegend(cairo_t* cr, const StudyGraph& graph, double x, double y);

}  // namespace skv
