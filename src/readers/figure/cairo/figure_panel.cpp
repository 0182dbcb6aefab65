#include "readers/figure/cairo/figure_panel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "readers/figure/cairo/figure_axes.h"
#include "readers/figure/cairo/figure_caption.h"
#include "readers/figure/cairo/figure_style.h"
#include "readers/figure/cairo/figure_text.h"

namespace skv {

namespace {

// Steps closer together than this (a sixth of a pixel at 1,200 dpi) are drawn as one stroke:
// a day's record would otherwise be hundreds of thousands of invisible segments.
constexpr double mergePt = 0.01;
constexpr double letterPt = 10;
constexpr double rateKeyPerMinute[] = {10, 30, 100};

// The plot area and its scales: the data's window, and the time axis, which runs on to
// a labelled tick at or past the window's end.
struct Frame {
    double left, right, top, bottom;  // points
    TimeWindow window, axis;
    long countTop;
    double x(double seconds) const { return left + (seconds - axis.fromS) / (axis.toS - axis.fromS) * (right - left); }
    double y(double count) const { return bottom - count / static_cast<double>(countTop) * (bottom - top); }
};

// A polyline that folds strokes in one direction, too close to tell apart, into one.
class StrokePath {
public:
    explicit StrokePath(cairo_t* cr) : cr_(cr) {}
    void to(double x, double y) {
        if (points_ == 0) {
            cairo_move_to(cr_, x, y);
            px_ = x, py_ = y;
        } else if (points_ >= 2 && std::abs(x - px_) < mergePt && std::abs(bx_ - px_) < mergePt &&
                   (y - by_) * (by_ - py_) >= 0) {
            bx_ = x, by_ = y;  // the same stroke, a little longer
            return;
        } else if (points_ >= 2) {
            cairo_line_to(cr_, bx_, by_);
            px_ = bx_, py_ = by_;
        }
        if (points_ > 0) bx_ = x, by_ = y;
        points_ = std::min(points_ + 1, 2);
    }
    void finish() {
        if (points_ >= 2) cairo_line_to(cr_, bx_, by_);
        points_ = 0;
    }

private:
    cairo_t* cr_;
    int points_ = 0;                   // 0 none yet, 1 the start only, 2 a stroke pending
    double px_ = 0, py_ = 0;           // the last point drawn to
    double bx_ = 0, by_ = 0;           // where the pending stroke ends
};

long countBefore(const std::vector<double>& times, double at) {
    return std::lower_bound(times.begin(), times.end(), at) - times.begin();
}

// How far the pen is above the baseline after `count` responses in the window.
long penCount(long count, const FigureOptions& o) { return penHeight(count, o.reset); }

void drawCurve(cairo_t* cr, const Frame& f, const FigureCurve& curve, double endS, const FigureOptions& o) {
    const long baseline = countBefore(curve.responses, f.window.fromS);
    const double last = std::min(endS, f.window.toS);
    StrokePath path(cr);
    path.to(f.x(f.window.fromS), f.y(0));
    long count = 0;
    for (auto t = curve.responses.begin() + baseline; t != curve.responses.end() && *t <= f.window.toS; ++t) {
        const double x = f.x(*t);
        path.to(x, f.y(penCount(count, o)));
        // Past the top, the pen drops to the baseline and takes this response from there.
        if (count > 0 && penCount(count + 1, o) < penCount(count, o)) path.to(x, f.y(0));
        ++count;
        path.to(x, f.y(penCount(count, o)));
    }
    path.to(f.x(last), f.y(penCount(count, o)));
    path.finish();
    cairo_stroke(cr);

    // Markers: a short oblique pip off the curve, down and to the right.
    for (const FigureMarker& m : curve.markers) {
        if (m.atS < f.window.fromS || m.atS > f.window.toS) continue;
        const double x = f.x(m.atS), y = f.y(penCount(std::max(0L, m.count - baseline), o));
        cairo_move_to(cr, x, y);
        cairo_rel_line_to(cr, mm(1.3), mm(1.3));
    }
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_stroke(cr);
}

std::vector<double> minuteTicks(const Frame& f) {
    const int most = std::max(2, static_cast<int>((f.right - f.left) / mm(16)));
    return ticksCovering(f.window.fromS / 60, f.window.toS / 60, most);
}

void drawAxes(cairo_t* cr, const Frame& f, const FigureOptions& o) {
    std::vector<AxisTick> xTicks, yTicks;
    for (double m : minuteTicks(f)) xTicks.push_back({f.x(m * 60), tickText(m)});
    const int yMost = std::max(2, static_cast<int>((f.bottom - f.top) / mm(9)));
    std::vector<double> counts = niceTicks(0, static_cast<double>(f.countTop), yMost, 1);
    // The top is labelled, --reset's N too; a round tick too close below it gives way.
    const double top = static_cast<double>(f.countTop);
    if (counts.back() < top) {
        if (counts.size() > 1 && f.y(counts.back()) - f.y(top) < mm(3)) counts.pop_back();
        counts.push_back(top);
    }
    for (double c : counts) yTicks.push_back({f.y(c), tickText(c)});
    const std::string yTitle =
        o.reset ? "Responses (reset every " + std::to_string(*o.reset) + ")" : std::string("Cumulative responses");
    drawPlotAxes(cr, {f.left, f.right, f.top, f.bottom}, xTicks, yTicks, "Recording time (min, pauses excluded)", yTitle);
}

// Pauses on a line of their own under the axis: a tick at the recording time where each
// began, with its length.
void drawPauseLine(cairo_t* cr, const Frame& f, const FigureSession& s) {
    const double line = f.bottom + mm(13);
    setColour(cr, ink);
    cairo_set_line_width(cr, axisWidthPt);
    cairo_move_to(cr, f.left, line);
    cairo_line_to(cr, f.right, line);
    for (const FigurePause& p : s.pauses) {
        if (p.atS < f.window.fromS || p.atS > f.window.toS) continue;
        cairo_move_to(cr, f.x(p.atS), line);
        cairo_rel_line_to(cr, 0, -mm(1.8));
    }
    cairo_stroke(cr);
    drawText(cr, "Pauses", f.left - mm(2), line, {.sizePt = smallPt, .alignX = 1, .alignY = 0.5});
    // Lengths that would run into the one before are left out; their ticks stay.
    double freeFrom = -1e300;
    const TextStyle length{.sizePt = smallPt, .alignX = 0.5};
    for (const FigurePause& p : s.pauses) {
        if (p.atS < f.window.fromS || p.atS > f.window.toS) continue;
        const std::string text = pauseLabel(p.lengthMs, p.open);
        const double w = textWidth(cr, text, length), x = f.x(p.atS);
        if (x - w / 2 < freeFrom) continue;
        drawText(cr, text, x, line + mm(0.8), length);
        freeFrom = x + w / 2 + mm(1);
    }
}

// The legend of the two curves and a fan of lines at 10, 30 and 100 responses a minute, in
// the panel's own scales, to the right of the plot.
void drawKeys(cairo_t* cr, const Frame& f, const FigureOptions& o) {
    const double x0 = f.right + mm(4);
    for (int c = 0; c < 2; ++c) {
        const double y = f.top + mm(1.5) + c * mm(3.5);
        curveStyle(cr, c, o.mono);
        cairo_move_to(cr, x0, y);
        cairo_rel_line_to(cr, mm(6), 0);
        cairo_stroke(cr);
        setColour(cr, ink);
        drawText(cr, curveLabel(o, c), x0 + mm(7.5), y,
                 {.sizePt = smallPt, .alignY = 0.5, .maxWidth = mm(o.widthMm) - x0 - mm(8.5), .fit = TextFit::shrink});
    }
    cairo_set_dash(cr, nullptr, 0, 0);

    const double ptPerMinute = (f.right - f.left) / ((f.window.toS - f.window.fromS) / 60);
    const double ptPerResponse = (f.bottom - f.top) / static_cast<double>(f.countTop);
    const double length = std::min(mm(13), (f.bottom - f.top) * 0.6);
    const double oy = f.bottom;
    setColour(cr, ink);
    cairo_set_line_width(cr, axisWidthPt);
    double lastLabelY = 1e300;
    for (double rate : rateKeyPerMinute) {
        const double angle = std::atan(rate * ptPerResponse / ptPerMinute);
        const double ex = x0 + length * std::cos(angle), ey = oy - length * std::sin(angle);
        cairo_move_to(cr, x0, oy);
        cairo_line_to(cr, ex, ey);
        cairo_stroke(cr);
        // Labels one above the other, however close the lines' ends.
        double ly = std::min(ey - mm(0.3) * std::sin(angle), lastLabelY - mm(2.4));
        drawText(cr, tickText(rate), ex + mm(0.8), ly, {.sizePt = smallPt, .alignY = 0.5});
        lastLabelY = ly;
    }
    drawText(cr, "responses/min", x0, oy + mm(1.8), {.sizePt = smallPt});
}

}  // namespace

void drawPanel(cairo_t* cr, const FigureSession& s, const TimeWindow& window, const FigureOptions& o, double topPt,
               const std::string& letter) {
    setColour(cr, ink);
    double captionLeft = mm(3);
    if (!letter.empty())
        captionLeft += drawText(cr, letter, mm(3), topPt + mm(1.5), {.sizePt = letterPt, .bold = true}) + mm(2.5);
    const double captionEnd =
        drawCaption(cr, captionText(s.caption, o.caption), captionLeft, topPt + mm(2), mm(o.widthMm - 3) - captionLeft);
    Frame f{};
    f.left = mm(18);
    f.right = mm(o.widthMm - 24);
    f.top = std::max(topPt + mm(8), captionEnd + mm(2.5));
    f.bottom = std::max(f.top + mm(10), topPt + mm(o.heightMm - 22));
    f.window = f.axis = window;
    f.axis.toS = std::max(window.toS, minuteTicks(f).back() * 60);
    long largest = 0;
    for (const FigureCurve& c : s.curves)
        largest = std::max(largest, countBefore(c.responses, std::nextafter(window.toS, 1e300)) -
                                        countBefore(c.responses, window.fromS));
    const int yMost = std::max(2, static_cast<int>((f.bottom - f.top) / mm(9)));
    f.countTop = o.reset ? *o.reset : countAxisTop(largest, yMost);

    drawAxes(cr, f, o);
    drawPauseLine(cr, f, s);
    drawKeys(cr, f, o);

    cairo_save(cr);
    cairo_rectangle(cr, f.left - curveWidthPt, f.top - curveWidthPt, f.right - f.left + 2 * curveWidthPt,
                    f.bottom - f.top + mm(2));
    cairo_clip(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    // Red first: where the curves run together the black one stays on top.
    for (int c : {1, 0}) {
        curveStyle(cr, c, o.mono);
        drawCurve(cr, f, s.curves[c], s.endS, o);
    }
    cairo_restore(cr);
}

}  // namespace skv
