// What the study's graph draws, and nothing else: a panel per subject on one session axis,
// each curve's points with the checked sessions open, the lines within a phase, and each
// phase's stretch of sessions with its name. Built from the study, drawn by study/cairo.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "readers/figure/figure_layout.h"
#include "readers/study/study_figures.h"
#include "readers/study/study_pairing.h"

namespace skv {

struct GraphPoint {
    int session = 0;           // the x: the subject's session number
    std::optional<double> y;   // nothing where the figure is undefined: a gap in the line
    bool checked = false;      // drawn open
    std::size_t stretch = 0;   // into GraphPanel::stretches; lines join points of one stretch
};

// A run of sessions in one phase. Consecutive runs differ in phase; a line is drawn
// between them.
struct PhaseStretch {
    std::string phase;
    int first = 0, last = 0;  // session numbers
};

struct GraphPanel {
    std::string subject;
    std::vector<PhaseStretch> stretches;
    std::array<std::vector<GraphPoint>, 2> curves;  // black, red
};

// The figure's own options as plot has them (one panel's size, --mono, the title, the
// curves' names), and the measure on the y axis.
struct StudyGraphOptions {
    StudyGraphOptions() { figure.heightMm = 55; }
    StudyMeasure measure = StudyMeasure::rate;
    FigureOptions figure;
};

// A panel's margins above and below its plot area, and how far apart its y ticks are at
// least: the graph chooses the ticks, the drawing places them.
constexpr double panelTopMm = 6, panelBottomMm = 10, yTickSpacingMm = 8;

struct StudyGraph {
    std::vector<GraphPanel> panels;
    std::array<bool, 2> drawn{};  // the curves with a response in some session
    int sessions = 0;             // the longest subject's
    double yTop = 1, yStep = 1;   // the axis's top and its ticks' step, shared by every panel
    StudyGraphOptions options;
};

StudyGraph studyGraph(const Study& study, const StudyGraphOptions& options);

}  // namespace skv
