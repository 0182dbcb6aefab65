/*
 * Turns the paired study into panels, points and one shared y axis, ready to draw. Each subject's
 * entries are walked in order, building phase stretches and both curves together while the largest
 * value over all subjects is tracked. The axis is chosen last, because it needs that value.
 */
#include "readers/study/study_graph.h"

#include <algorithm>
#include <cmath>


namespace skv {

StudyGraph studyGraph(const Study& study, const StudyGraphOptions& options) {
    StudyGraph graph;
    graph.options = options;
    double largest = 0;
    for (const StudySubject& subject : study.subjects) {
        GraphPanel panel;
        panel.subject = subject.name.empty() ? "(no subject)" : subject.name;
        for (const StudyEntry& e : subject.entries) {
            const std::string& phase = entryPhase(study, e);
            // A phase that comes back later starts a new stretch: A, A, B, A gives 1-2, 3-3 and
            // 4-4.
            if (panel.stretches.empty() || panel.stretches.back().phase != phase)
                panel.stretches.push_back({phase, e.number, e.number});
            panel.stretches.back().last = e.number;
            const StudySession& s = study.sessions[e.session];
            for (int c = 0; c < 2; ++c) {
                const std::optional<double> y = sessionFigure(s, c, options.measure);
                if (y) largest = std::max(largest, *y);
                graph.drawn[c] = graph.drawn[c] || s.curves[c].count > 0;
                // A point without a value is kept too, so the line shows a gap there.
                panel.curves[c].push_back({e.number, y, e.check.has_value(), panel.stretches.size() - 1});
            }
        }
        graph.sessions = std::max(graph.sessions, static_cast<int>(subject.entries.size()));
        graph.panels.push_back(std::move(panel));
    }
    // Up to the first round tick at or above the largest figure, as the count axis of a plot.
    const int most = std::max(2, static_cast<int>((options.figure.heightMm - panelTopMm - panelBottomMm) / yTickSpacingMm));
    // At the default height of 55 mm the plot area is 55 - 6 - 10 = 39 mm, and 39 / 8 allows 4. A
    // study of zeros gets an axis up to 1.
    const std::vector<double> ticks = niceTicks(0, largest > 0 ? largest : 1, most);
    graph.yStep = ticks.size() > 1 ? ticks[1] - ticks[0] : 1;
    // The small subtraction keeps a largest value that sits on a tick from being lifted a whole
    // step by floating-point error. With a step of 5, 12.5 goes up to 15 and 15 stays.
    graph.yTop = std::max(graph.yStep, std::ceil(largest / graph.yStep - 1e-9) * graph.yStep);
    return graph;
}

}  // namespace skv
