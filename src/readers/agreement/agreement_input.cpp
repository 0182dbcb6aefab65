#include "readers/agreement/agreement_input.h"

#include <algorithm>

#include "readers/timeline/timeline.h"

namespace skv {

namespace {

int curveIndex(const std::string& curve) { return curve == "black" ? 0 : curve == "red" ? 1 : -1; }

// A time in `spans` as the measure of the spans up to it; nothing when it lies in none.
// `times` is sorted, so one walk along the spans places them all.
void placeInSpans(const TimesMs& times, const Spans& spans, TimesMs& inside, std::int64_t& outside) {
    std::size_t s = 0;
    std::int64_t before = 0;  // the length of the spans before span s
    for (const std::int64_t t : times) {
        while (s < spans.size() && spans[s].second < t) before += spans[s].second - spans[s].first, ++s;
        if (s < spans.size() && spans[s].first <= t) inside.push_back(before + t - spans[s].first);
        else ++outside;
    }
}

}  // namespace

ObserverLog observerLog(LogReader& reader, Alignment alignment) {
    ObserverLog log;
    log.observer = reader.settings().observer;
    log.sweepMinutes = reader.settings().minutes;
    log.yStep = reader.settings().yStep;
    Timeline timeline(reader);
    std::int64_t resumedAt = 0;
    bool recording = false;
    while (const TimedRow* t = timeline.next()) {
        const LogRow& row = *t->row;
        const int curve = curveIndex(row.curve);
        if (row.event == "response" && curve >= 0)
            log.responseMs[curve].push_back(alignment == Alignment::recording ? t->recordingMs : t->wallMs);
        else if (row.event == "marker" && curve >= 0)
            log.markers[curve] += 1;
        if (!recording && timeline.recording()) resumedAt = t->wallMs;
        if (recording && !timeline.recording()) log.recordingWall.emplace_back(resumedAt, t->wallMs);
        recording = timeline.recording();
    }
    // A log cut short was recording up to its last row.
    if (recording) log.recordingWall.emplace_back(resumedAt, timeline.last().wallMs);
    log.endRecordingMs = timeline.last().recordingMs;
    return log;
}

Spans commonSpans(const Spans& a, const Spans& b) {
    Spans common;
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const std::int64_t from = std::max(a[i].first, b[j].first), to = std::min(a[i].second, b[j].second);
        if (from < to) common.emplace_back(from, to);
        (a[i].second < b[j].second ? i : j) += 1;
    }
    return common;
}

AlignedLogs alignLogs(ObserverLog& a, ObserverLog& b, Alignment alignment) {
    AlignedLogs out;
    ObserverLog* logs[2] = {&a, &b};
    if (alignment == Alignment::recording) {
        out.coveredMs = std::min(a.endRecordingMs, b.endRecordingMs);
        // In order already: the scored ones are those up to the covered time.
        for (int l = 0; l < 2; ++l)
            for (int c = 0; c < 2; ++c) {
                TimesMs& times = out.scored[l][c] = std::move(logs[l]->responseMs[c]);
                const auto after = std::upper_bound(times.begin(), times.end(), out.coveredMs);
                out.outside[l][c] = times.end() - after;
                times.erase(after, times.end());
            }
        return out;
    }
    out.commonWall = commonSpans(a.recordingWall, b.recordingWall);
    for (const auto& span : out.commonWall) out.coveredMs += span.second - span.first;
    for (int l = 0; l < 2; ++l)
        for (int c = 0; c < 2; ++c) {
            placeInSpans(logs[l]->responseMs[c], out.commonWall, out.scored[l][c], out.outside[l][c]);
            TimesMs().swap(logs[l]->responseMs[c]);
        }
    return out;
}

}  // namespace skv
