#include "readers/study/study_session.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "readers/agreement/agreement_input.h"
#include "readers/rows/log_reader.h"

namespace skv {

namespace {

// The exact median of the gaps, in milliseconds.
std::optional<double> median(std::vector<std::int64_t>& gaps) {
    if (gaps.empty()) return std::nullopt;
    const std::size_t n = gaps.size(), mid = n / 2;
    std::nth_element(gaps.begin(), gaps.begin() + static_cast<std::ptrdiff_t>(mid), gaps.end());
    const auto upper = static_cast<double>(gaps[mid]);
    if (n % 2) return upper;
    const auto lower = static_cast<double>(*std::max_element(gaps.begin(), gaps.begin() + static_cast<std::ptrdiff_t>(mid)));
    return (lower + upper) / 2;
}

}  // namespace

StudySession readStudySession(const std::filesystem::path& file, const std::string& name) {
    LogReader log(file);
    StudySession s;
    s.file = name;
    const StartSettings& settings = log.settings();
    s.subject = settings.subject;
    s.observer = settings.observer;
    s.phase = settings.phase;
    s.phaseFromLog = !settings.phase.empty();
    const std::string& startTime = log.start().time;
    s.localStart = startTime.substr(0, 23);
    const std::optional<std::int64_t> startWall = wallMs(startTime);
    if (!startWall) throw LogError(name + ": line " + std::to_string(log.line()) + ": the time '" + startTime + "' is no date");
    s.startWallMs = s.endWallMs = *startWall;

    std::array<std::vector<std::int64_t>, 2> gaps;
    std::array<std::int64_t, 2> lastMs{};
    std::string ended = "cut short";
    while (const LogRow* row = log.next()) {
        const std::int64_t ms = std::llround(row->recordingS * 1000);
        s.recordingMs = ms;
        s.endWallMs = *startWall + log.sessionClockMs();
        const int curve = row->curve == "black" ? 0 : row->curve == "red" ? 1 : -1;
        if (row->event == "response" && curve >= 0) {
            StudyCurve& c = s.curves[curve];
            if (c.count++ > 0) gaps[curve].push_back(ms - lastMs[curve]);
            lastMs[curve] = ms;
        } else if (row->event == "pause" && row->detail != "first pass") {
            s.pauses += 1;
        } else if (row->event == "session_over") {
            ended = "session over";
        } else if (row->event == "end" && ended != "session over") {
            ended = row->detail;
        }
    }
    s.ended = ended;
    s.tornLine = log.tornLine();
    for (int c = 0; c < 2; ++c) s.curves[c].medianIrtMs = median(gaps[c]);
    return s;
}

std::optional<double> ratePerMinute(const StudySession& s, int curve) {
    if (s.recordingMs <= 0) return std::nullopt;
    return static_cast<double>(s.curves[curve].count) * 60'000.0 / static_cast<double>(s.recordingMs);
}

std::string sessionDate(const StudySession& s) { return s.localStart.substr(0, 10); }

}  // namespace skv
