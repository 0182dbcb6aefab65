/*
 * Reduces one log to a StudySession in a single pass over its timeline, and derives the rate and
 * date from that record later. Response gaps go into a MedianCounts per curve, which is dropped
 * once the median is taken. The order field stays 0 here.
 */
#include "readers/study/study_session.h"

#include "readers/rows/log_reader.h"
#include "readers/summary/median_counts.h"
#include "readers/timeline/decimal_text.h"
#include "readers/timeline/timeline.h"

namespace skv {

StudySession readStudySession(const std::filesystem::path& file, const std::string& name) {
    LogReader log(file);
    StudySession s;
    s.file = name;
    const StartSettings& settings = log.settings();
    s.subject = settings.subject;
    s.observer = settings.observer;
    s.phase = settings.phase;
    s.phaseFromLog = !settings.phase.empty();
    // Date, T and time to the millisecond are 10 + 1 + 12 = 23 characters; anything after them is
    // cut off.
    s.localStart = log.start().time.substr(0, 23);
    Timeline timeline = [&] {
        try {
            return Timeline(log);
        } catch (const LogError& e) {
            throw LogError(name + ": " + e.what());
        }
    }();
    s.startWallMs = s.endWallMs = timeline.start().wallMs;

    std::array<MedianCounts, 2> gaps;
    std::array<long long, 2> lastMs{};
    bool over = false;
    std::string ended = "cut short";
    while (const TimedRow* t = timeline.next()) {
        s.recordingMs = t->recordingMs;
        s.endWallMs = t->wallMs;
        // A response always names its curve.
        if (t->event == LogEvent::response) {
            const int curve = curveIndex(t->curve);
            // A curve's first response has no gap. Responses at 1000, 1400 and 2400 ms give gaps
            // of 400 and 1000, so twice the median is 1400.
            if (s.curves[curve].count++ > 0) gaps[curve].add(t->recordingMs - lastMs[curve]);
            lastMs[curve] = t->recordingMs;
        } else if (t->event == LogEvent::sessionOver) {
            over = true;
        } else if (t->event == LogEvent::end) {
            ended = t->row->detail;
        }
    }
    s.pauses = static_cast<int>(timeline.pauses());
    // A session-over row outranks the end row's detail, whichever came first.
    s.ended = over ? "session over" : ended;
    s.tornLine = log.tornLine();
    for (int c = 0; c < 2; ++c)
        if (gaps[c].size() > 0) s.curves[c].twiceMedianIrtMs = gaps[c].twiceMedian();
    return s;
}

std::optional<double> ratePerMinute(const StudySession& s, int curve) {
    if (s.recordingMs <= 0) return std::nullopt;
    return static_cast<double>(s.curves[curve].count) * 60'000.0 / static_cast<double>(s.recordingMs);
}

std::string ratePerMinuteText(const StudySession& s, int curve, int places) {
    if (s.recordingMs <= 0) return {};
    // The count is widened before multiplying, so the rounding works on an exact 128-bit product.
    return fractionText(static_cast<__int128>(s.curves[curve].count) * 60'000, s.recordingMs, places);
}

std::string sessionDate(const StudySession& s) { return s.localStart.substr(0, 10); }

}  // namespace skv
