/*
 * Reduces each log to what agreement needs and puts two of them on one axis. observerLog walks a
 * log's rows once, gathering responses, pauses and the wall-clock spans of recording. alignLogs
 * then either cuts both logs at the shorter recording or, by the clock, keeps the spans common to
 * both and closes the gaps between them. Responses and spans must be in order of time, since the
 * walks here never step back.
 */
#include "readers/agreement/agreement_input.h"

#include <algorithm>
#include <limits>

#include "readers/timeline/timeline.h"

namespace skv {

namespace {

// Each time in `spans` as the measure of the spans up to it, with its index in `times`;
// those in none are counted as outside. `times` is sorted, so one walk places them all.
void placeInSpans(const TimesMs& times, const Spans& spans, TimesMs& inside, std::vector<std::uint32_t>& origin,
                  std::int64_t& outside) {
    std::size_t s = 0;
    std::int64_t before = 0;  // the length of the spans before span s
    for (std::size_t i = 0; i < times.size(); ++i) {
        const std::int64_t t = times[i];
        while (s < spans.size() && spans[s].second < t) before += spans[s].second - spans[s].first, ++s;
        // With spans [0, 1000] and [5000, 8000], a time of 6000 is placed at 1000 + 6000 - 5000 =
        // 2000, and 3000 falls in the gap and is outside. Both ends belong to a span, so 1000 and
        // 5000 both land on 1000.
        if (s < spans.size() && spans[s].first <= t) {
            inside.push_back(before + t - spans[s].first);
            origin.push_back(static_cast<std::uint32_t>(i));
        } else {
            ++outside;
        }
    }
}

}  // namespace

ObserverLog observerLog(LogReader& reader, const std::atomic<bool>* stop) {
    ObserverLog log;
    const StartSettings& settings = reader.settings();
    log.observer = settings.observer;
    log.subject = settings.subject;
    log.sweepMinutes = settings.minutes;
    log.yStep = settings.yStep;
    log.startTime = reader.start().time;
    Timeline timeline(reader);
    log.startWallMs = timeline.start().wallMs;
    log.offsetMs = timeline.offsetMs();
    std::int64_t resumedAt = 0;
    bool recording = false;
    while (const TimedRow* t = timeline.next()) {
        // Relaxed order is enough, as the flag guards no other data.
        if (stop && stop->load(std::memory_order_relaxed)) break;
        // A response and a marker always name their curve.
        if (t->event == LogEvent::response) {
            auto& responses = log.responses[curveIndex(t->curve)];
            // Responses are later named by 32-bit indices, in `origin` and in the matched pairs; a
            // larger index would wrap round and name another response.
            if (responses.size() >= std::numeric_limits<std::uint32_t>::max())
                throw LogError("line " + std::to_string(reader.line()) + ": more responses than agreement can compare");
            responses.push_back({t->recordingMs, t->sessionMs});
        } else if (t->event == LogEvent::marker) {
            log.markers[curveIndex(t->curve)] += 1;
        }
        if (const Pause* ended = timeline.pauseEnded()) log.pauses.push_back(*ended);
        // `recording` still holds the state before this row. A change to recording keeps the row's
        // wall time, a change back closes the span: on at 1000 and off at 61000 gives [1000,
        // 61000]. The update must therefore come last.
        if (!recording && timeline.recording()) resumedAt = t->wallMs;
        if (recording && !timeline.recording()) log.recordingWall.emplace_back(resumedAt, t->wallMs);
        recording = timeline.recording();
    }
    if (const auto& open = timeline.openPause()) log.pauses.push_back(*open);
    // A log cut short was recording up to its last row.
    if (recording) log.recordingWall.emplace_back(resumedAt, timeline.last().wallMs);
    log.endRecordingMs = timeline.last().recordingMs;
    return log;
}

// Walks both lists together and drops whichever span ends first, as it can meet nothing further on
// in the other list. [0, 10] and [5, 20] give [5, 10].
Spans commonSpans(const Spans& a, const Spans& b) {
    Spans common;
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const std::int64_t from = std::max(a[i].first, b[j].first), to = std::min(a[i].second, b[j].second);
        // Spans that merely touch share no length and are left out.
        if (from < to) common.emplace_back(from, to);
        (a[i].second < b[j].second ? i : j) += 1;
    }
    return common;
}

AlignedLogs alignLogs(const ObserverLog& a, const ObserverLog& b, Alignment alignment) {
    AlignedLogs out;
    const ObserverLog* logs[2] = {&a, &b};
    if (alignment == Alignment::recording) {
        // With recordings of 600000 and 595000 ms, 595000 are covered: a response at 595000 is
        // scored, one at 597000 is outside.
        out.coveredMs = std::min(a.endRecordingMs, b.endRecordingMs);
        // In order already: the scored ones are those up to the covered time.
        for (int l = 0; l < 2; ++l)
            for (int c = 0; c < 2; ++c) {
                TimesMs& times = out.scored[l][c];
                std::vector<std::uint32_t>& origin = out.origin[l][c];
                for (const ResponseTime& r : logs[l]->responses[c]) {
                    if (r.recordingMs > out.coveredMs) {
                        ++out.outside[l][c];
                        continue;
                    }
                    // The number scored so far is also the response's index in its log, because in
                    // sorted responses those outside can only follow the scored ones.
                    origin.push_back(static_cast<std::uint32_t>(times.size()));
                    times.push_back(r.recordingMs);
                }
            }
        return out;
    }
    out.commonWall = commonSpans(a.recordingWall, b.recordingWall);
    // With no common span this stays 0, which compareLogs reports as no overlap.
    for (const auto& span : out.commonWall) out.coveredMs += span.second - span.first;
    for (int l = 0; l < 2; ++l)
        for (int c = 0; c < 2; ++c) {
            // Responses carry no wall time of their own, so it is rebuilt from session time, one
            // curve at a time.
            TimesMs wall;
            wall.reserve(logs[l]->responses[c].size());
            for (const ResponseTime& r : logs[l]->responses[c]) wall.push_back(logs[l]->wallMsOf(r));
            placeInSpans(wall, out.commonWall, out.scored[l][c], out.origin[l][c], out.outside[l][c]);
        }
    return out;
}

}  // namespace skv
