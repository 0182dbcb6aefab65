/*
 * Gives a session's value for the measure on the y axis, as a number for drawing or as text for
 * the table.
 */
#include "readers/study/study_figures.h"

#include "readers/timeline/decimal_text.h"

namespace skv {

// The median is stored doubled, so that the half millisecond between two middle values stays
// whole: 1200 and 1501 give 2701, and 2701 / 2000 is 1.3505 s.
std::optional<double> medianIrtSeconds(const StudySession& s, int curve) {
    const auto& twice = s.curves[curve].twiceMedianIrtMs;
    return twice ? std::optional(static_cast<double>(*twice) / 2000) : std::nullopt;
}

// Works from the stored whole number, not from the double above, whose binary rounding could
// change the last decimal.
std::string medianIrtText(const StudySession& s, int curve) {
    const auto& twice = s.curves[curve].twiceMedianIrtMs;
    return twice ? fractionText(*twice, 2000, 3) : std::string();
}

std::optional<double> sessionFigure(const StudySession& s, int curve, StudyMeasure measure) {
    switch (measure) {
        case StudyMeasure::rate: return ratePerMinute(s, curve);
        case StudyMeasure::count: return static_cast<double>(s.curves[curve].count);
        case StudyMeasure::medianIrt: return medianIrtSeconds(s, curve);
    }
    return std::nullopt;
}

const char* measureTitle(StudyMeasure measure) {
    switch (measure) {
        case StudyMeasure::rate: return "Responses per minute";
        case StudyMeasure::count: return "Responses";
        case StudyMeasure::medianIrt: return "Median IRT (s)";
    }
    return "";
}

}  // namespace skv
