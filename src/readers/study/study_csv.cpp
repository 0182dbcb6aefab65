#include "readers/study/study_csv.h"

#include "log/log_row.h"
#include "readers/agreement/agreement_input.h"
#include "readers/rows/rounded_text.h"
#include "readers/study/study_figures.h"

namespace skv {

namespace {

std::string figure(const std::optional<double>& v, int places) { return v ? roundedText(*v, places) : std::string(); }

}  // namespace

std::string studyCsv(const Study& study) {
    std::string out = std::string(studyCsvHeader) + "\n";
    for (const StudySubject& subject : study.subjects)
        for (const StudyEntry& e : subject.entries) {
            const StudySession& s = study.sessions[e.session];
            const StudySession* check = e.check ? &study.sessions[*e.check] : nullptr;
            for (int c = 0; c < 2; ++c) {
                out += csvField(s.subject) + "," + std::to_string(e.number) + "," + sessionDate(s) + "," +
                       s.localStart.substr(11, 8) + "," + csvField(entryPhase(study, e)) + "," + csvField(s.observer) + "," +
                       roundedText(static_cast<double>(s.recordingMs) / 60'000.0, 3) + "," + curveNames[c] + "," +
                       std::to_string(s.curves[c].count) + "," + figure(ratePerMinute(s, c), 2) + "," +
                       figure(medianIrtSeconds(s, c), 3) + "," + std::to_string(s.pauses) + "," + csvField(s.ended) + "," +
                       csvField(s.file) + "," + (check ? csvField(check->observer) : "") + "," +
                       (check ? csvField(check->file) : "") + ",";
                if (e.agreement) out += figure(e.agreement->exactCountPerInterval[c], 1) + "," + figure(e.agreement->timeWindow[c], 1);
                else out += ",";
                out += "\n";
            }
        }
    return out;
}

}  // namespace skv
