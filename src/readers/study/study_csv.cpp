#include "readers/study/study_csv.h"

#include "host/system/shown_text.h"
#include "log/log_row.h"
#include "readers/agreement/agreement_input.h"
#include "readers/timeline/decimal_text.h"
#include "readers/study/study_figures.h"

namespace skv {

namespace {

// A text of the log's as a field: escaped as all text from outside is on standard output, so
// that no control character reaches a terminal and no line break splits a row.
std::string textField(const std::string& text) { return csvField(shownText(text)); }

}  // namespace

std::string studyCsv(const Study& study) {
    std::string out = std::string(studyCsvHeader) + "\n";
    for (const StudySubject& subject : study.subjects)
        for (const StudyEntry& e : subject.entries) {
            const StudySession& s = study.sessions[e.session];
            const StudySession* check = e.check ? &study.sessions[*e.check] : nullptr;
            for (int c = 0; c < 2; ++c) {
                out += textField(s.subject) + "," + std::to_string(e.number) + "," + sessionDate(s) + "," +
                       s.localStart.substr(11, 8) + "," + textField(entryPhase(study, e)) + "," + textField(s.observer) +
                       "," + fractionText(s.recordingMs, 60'000, 3) + "," + curveNames[c] + "," +
                       std::to_string(s.curves[c].count) + "," + ratePerMinuteText(s, c, 2) + "," +
                       medianIrtText(s, c) + "," + std::to_string(s.pauses) + "," + textField(s.ended) + "," +
                       textField(s.file) + "," + (check ? textField(check->observer) : "") + "," +
                       (check ? textField(check->file) : "") + ",";
                if (e.agreement) out += e.agreement->exactCountPerInterval[c] + "," + e.agreement->timeWindow[c];
                else out += ",";
                out += "\n";
            }
        }
    return out;
}

}  // namespace skv
