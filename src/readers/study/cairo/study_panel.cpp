/*
 * Draws one subject's panel, and the legend, with cairo. A Frame built from the graph's options
 * and the panel's top edge turns sessions and values into page points, and the axes, phase lines,
 * curves and marks all place themselves through it, so they stay aligned. Drawing goes from back
 * to front: axes and phases, then for each curve its lines and the points over them. Colour, line
 * width and dash live in the shared cairo context, so each step sets what it needs.
 */
#include "readers/study/cairo/study_panel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "readers/figure/cairo/figure_axes.h"
#include "readers/figure/cairo/figure_style.h"
#include "readers/figure/cairo/figure_text.h"
#include "readers/figure/figure_layout.h"

namespace skv {

namespace {

constexpr double pointRadiusMm = 0.9;
// Dash and gap lengths in points, since cairo is given points throughout.
constexpr double phaseDash[] = {1.6 * ptPerMm, 1.0 * ptPerMm};

// The plot area and its scales: session n is centred in the n-th of `sessions` equal slots.
struct Frame {
    double left, right, top, bottom;  // points
    int sessions;
    double yTop;
    // Whole numbers fall in mid-slot and halves on slot edges: with 10 sessions, session 1 lies
    // 0.05 of the way across, 0.5 on the left axis and 10.5 on the right edge.
    double x(double session) const { return left + (session - 0.5) / sessions * (right - left); }
    double y(double value) const { return bottom - value / yTop * (bottom - top); }
};

// The 26 mm kept free on the right hold the subject's name and the legend. At least one session is
// assumed, so x() never divides by zero; yTop has no such guard and must not be 0.
Frame frameOf(const StudyGraph& g, double topPt) {
    const FigureOptions& o = g.options.figure;
    return {mm(18), mm(o.widthMm - 26), topPt + mm(panelTopMm), topPt + mm(o.heightMm - panelBottomMm),
            std::max(1, g.sessions), g.yTop};
}

// A circle for black, a square for red, so the two stay apart in grey print as well.
void pointPath(cairo_t* cr, int curve, double x, double y) {
    const double r = mm(pointRadiusMm);
    // Without a new sub-path cairo_arc would draw a line from any current point to the start of
    // the circle.
    cairo_new_sub_path(cr);
    if (curve == 0) cairo_arc(cr, x, y, r, 0, 2 * std::numbers::pi);
    else cairo_rectangle(cr, x - r, y - r, 2 * r, 2 * r);
}

// A filled point, or an open one: white inside, the curve's ink around.
void drawPoint(cairo_t* cr, int curve, bool open, double x, double y, bool mono) {
    curveStyle(cr, curve, mono);
    // Clears any dash so that the mark's outline is solid.
    cairo_set_dash(cr, nullptr, 0, 0);
    pointPath(cr, curve, x, y);
    if (open) {
        // Save and restore bring the curve's ink back after the white fill; the preserved path is
        // then stroked with it.
        cairo_save(cr);
        setColour(cr, {1, 1, 1});
        cairo_fill_preserve(cr);
        cairo_restore(cr);
    } else {
        cairo_fill_preserve(cr);
    }
    cairo_stroke(cr);
}

// Lines join a stretch's points one after the other; an undefined figure breaks them.
void drawLines(cairo_t* cr, const Frame& f, const std::vector<GraphPoint>& points, int curve, bool mono) {
    curveStyle(cr, curve, mono);
    const GraphPoint* previous = nullptr;
    for (const GraphPoint& p : points) {
        if (p.y && previous && previous->y && previous->stretch == p.stretch) {
            cairo_move_to(cr, f.x(previous->session), f.y(*previous->y));
            cairo_line_to(cr, f.x(p.session), f.y(*p.y));
        }
        // Moves on even when the point has no figure, so the next point finds an undefined
        // neighbour and the line is not drawn across the gap.
        previous = &p;
    }
    cairo_stroke(cr);
}

void drawPhases(cairo_t* cr, const Frame& f, const GraphPanel& panel) {
    setColour(cr, ink);
    cairo_set_line_width(cr, axisWidthPt);
    cairo_set_dash(cr, phaseDash, 2, 0);
    // Starts at the second stretch, as a phase line belongs between two phases: one beginning at
    // session 6 gets its line at 5.5.
    for (std::size_t i = 1; i < panel.stretches.size(); ++i) {
        const double x = f.x(panel.stretches[i].first - 0.5);
        cairo_move_to(cr, x, f.top - mm(4));
        cairo_line_to(cr, x, f.bottom);
    }
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    for (const PhaseStretch& s : panel.stretches) {
        const double from = f.x(s.first - 0.5), to = f.x(s.last + 0.5);
        drawText(cr, s.phase, (from + to) / 2, f.top - mm(2),
                 {.sizePt = labelPt, .alignX = 0.5, .alignY = 1, .maxWidth = std::max(mm(2), to - from - mm(1))});
    }
}

void drawAxes(cairo_t* cr, const Frame& f, const StudyGraph& g, bool last) {
    std::vector<AxisTick> xTicks, yTicks;
    // Asks for at most one tick per 10 mm of width, but never fewer than 2.
    const int xMost = std::max(2, static_cast<int>((f.right - f.left) / mm(10)));
    for (double n : niceTicks(1, f.sessions, xMost, 1)) xTicks.push_back({f.x(n), tickText(n)});
    // The tolerance keeps the top tick when rounding lifts it past yTop: 3 * 0.1 is slightly more
    // than 0.3. The step must be above zero, or the loop would not end.
    for (int k = 0; k * g.yStep <= g.yTop * (1 + 1e-9); ++k) yTicks.push_back({f.y(k * g.yStep), tickText(k * g.yStep)});
    drawPlotAxes(cr, {f.left, f.right, f.top, f.bottom}, xTicks, yTicks, last ? "Sessions" : "", measureTitle(g.options.measure));
}

}  // namespace

void drawStudyPanel(cairo_t* cr, const StudyGraph& g, std::size_t index, double topPt) {
    const GraphPanel& panel = g.panels[index];
    const Frame f = frameOf(g, topPt);
    drawAxes(cr, f, g, index + 1 == g.panels.size());
    drawPhases(cr, f, panel);
    setColour(cr, ink);
    drawText(cr, panel.subject, f.right + mm(3), f.top, {.sizePt = captionPt, .bold = true, .maxWidth = mm(22)});
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Red first: where the curves meet the black one stays on top.
    for (int c : {1, 0}) {
        if (!g.drawn[c]) continue;
        drawLines(cr, f, panel.curves[c], c, g.options.figure.mono);
        // Points come after their curve's lines, so the white inside of an open point covers the
        // line running through it.
        for (const GraphPoint& p : panel.curves[c])
            if (p.y) drawPoint(cr, c, p.checked, f.x(p.session), f.y(*p.y), g.options.figure.mono);
    }
}

void drawStudyLegend(cairo_t* cr, const StudyGraph& g, double x, double y) {
    const TextStyle text{.sizePt = smallPt, .alignY = 0.5, .maxWidth = mm(g.options.figure.widthMm) - x - mm(8.5),
                         .fit = TextFit::shrink};
    for (int c = 0; c < 2; ++c) {
        if (!g.drawn[c]) continue;
        curveStyle(cr, c, g.options.figure.mono);
        cairo_move_to(cr, x, y);
        cairo_rel_line_to(cr, mm(6), 0);
        cairo_stroke(cr);
        drawPoint(cr, c, false, x + mm(3), y, g.options.figure.mono);
        setColour(cr, ink);
        drawText(cr, curveLabel(g.options.figure, c), x + mm(7.5), y, text);
        // Moves down only past curves that were drawn, so a single curve leaves no empty row above
        // the "checked" entry.
        y += mm(3.5);
    }
    drawPoint(cr, 0, true, x + mm(3), y, true);
    setColour(cr, ink);
    drawText(cr, "checked", x + mm(7.5), y, text);
}

}  // namespace skv
