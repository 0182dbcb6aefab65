/*
 * Stacks a study's panels on one page, whose height is that of all panels plus the title's when
 * there is one.
 */
#include "readers/study/study_render.h"

#include "readers/figure/cairo/figure_page.h"
#include "readers/figure/cairo/figure_style.h"
#include "readers/study/cairo/study_panel.h"

namespace skv {

std::string renderStudy(const StudyGraph& g, FigureFormat format) {
    const FigureOptions& o = g.options.figure;
    const FigurePage page{o.widthMm, o.heightMm * static_cast<double>(g.panels.size()) + (o.title.empty() ? 0 : figureTitleMm),
                          o.title, o.version};
    return renderPage(page, format, [&](cairo_t* cr, double top) {
        // The legend is drawn once, in the right margin of the first panel, before `top` moves
        // down.
        drawStudyLegend(cr, g, mm(o.widthMm - 23), top + mm(14));
        for (std::size_t i = 0; i < g.panels.size(); ++i) {
            drawStudyPanel(cr, g, i, top);
            top += mm(o.heightMm);
        }
    });
}

}  // namespace skv
