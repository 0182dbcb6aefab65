// A build without cairo and pango draws no figures.
#include "readers/figure/figure_render.h"

namespace skv {

bool figuresInThisBuild() { return false; }

std::string renderFigure(const std::vector<FigureSession>&, const std::vector<TimeWindow>&, const FigureOptions&,
                         FigureFormat) {
    throw FigureError("figures are not in this build of skalventor (it was built without cairo and pango)");
}

}  // namespace skv
