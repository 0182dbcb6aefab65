// A build without cairo and pango draws no study either.
#include "readers/study/study_render.h"

namespace skv {

std::string renderStudy(const StudyGraph&, FigureFormat) {
    throw FigureError("figures are not in this build of skalventor (it was built without cairo and pango)");
}

}  // namespace skv
