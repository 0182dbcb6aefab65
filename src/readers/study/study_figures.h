// The figure a session gives on the study's y axis: responses a minute of recording time,
// the count, or the median inter-response time.
#pragma once

#include <optional>
#include <string>

#include "readers/study/study_session.h"

namespace skv {

enum class StudyMeasure { rate, count, medianIrt };

// In seconds; nothing with fewer than two responses.
std::optional<double> medianIrtSeconds(const StudySession& s, int curve);
// The same with three decimals, rounded from the exact value; empty when there is none.
std::string medianIrtText(const StudySession& s, int curve);

// The session's figure for the curve; nothing where it is undefined.
std::optional<double> sessionFigure(const StudySession& s, int curve, StudyMeasure measure);

// The y axis's title.
const char* measureTitle(StudyMeasure measure);

}  // namespace skv
