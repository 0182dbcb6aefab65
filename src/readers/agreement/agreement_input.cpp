#include "readers/agreement/agreement_input.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string_view>

namespace skv {

namespace {

std::int64_t toMs(double seconds) { return std::llround(seconds * 1000); }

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

std::optional<std::int64_t> wallMs(const std::string& t) {
    // 2026-12-24T06:55:41.123+01:00: a number at each place, the rest as shown.
    static constexpr std::string_view shape = "0000-00-00T00:00:00.000+00:00";
    if (t.size() != shape.size()) return std::nullopt;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const bool digit = t[i] >= '0' && t[i] <= '9';
        if (shape[i] == '0' ? !digit : shape[i] == '+' ? (t[i] != '+' && t[i] != '-') : t[i] != shape[i])
            return std::nullopt;
    }
    const auto at = [&](std::size_t from, std::size_t n) {
        int v = 0;
        for (std::size_t i = from; i < from + n; ++i) v = v * 10 + (t[i] - '0');
        return v;
    };
    using namespace std::chrono;
    const year_month_day day{year{at(0, 4)}, month{static_cast<unsigned>(at(5, 2))},
                             std::chrono::day{static_cast<unsigned>(at(8, 2))}};
    const int h = at(11, 2), mi = at(14, 2), s = at(17, 2);
    if (!day.ok() || h > 23 || mi > 59 || s > 60) return std::nullopt;
    const std::int64_t local =
        sys_days{day}.time_since_epoch().count() * 86'400'000LL + ((h * 60LL + mi) * 60 + s) * 1000 + at(20, 3);
    return local - (at(24, 2) * 60LL + at(27, 2)) * 60'000 * (t[23] == '-' ? -1 : 1);
}

ObserverLog observerLog(LogReader& reader) {
    ObserverLog log;
    const LogRow& start = reader.start();
    log.observer = reader.settings().observer;
    log.sweepMinutes = reader.settings().minutes;
    log.yStep = reader.settings().yStep;
    const auto startWall = wallMs(start.time);
    if (!startWall) throw LogError("line " + std::to_string(reader.line()) + ": the time '" + start.time + "' is no date");
    bool recording = false;
    std::int64_t resumedAt = 0, lastWall = *startWall;
    std::int64_t lastRecording = 0;
    while (const LogRow* row = reader.next()) {
        const std::int64_t wall = *startWall + reader.sessionClockMs();
        lastWall = wall;
        lastRecording = toMs(row->recordingS);
        const int curve = curveIndex(row->curve);
        if (row->event == "response" && curve >= 0) {
            log.recordingMs[curve].push_back(lastRecording);
            log.wallMs[curve].push_back(wall);
        } else if (row->event == "marker" && curve >= 0) {
            log.markers[curve] += 1;
        } else if (row->event == "resume") {
            recording = true;
            resumedAt = wall;
        } else if ((row->event == "pause" || row->event == "session_over" || row->event == "end") && recording) {
            log.recordingWall.emplace_back(resumedAt, wall);
            recording = false;
        }
    }
    // A log cut short was recording up to its last row.
    if (recording) log.recordingWall.emplace_back(resumedAt, lastWall);
    log.endRecordingMs = lastRecording;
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

AlignedLogs alignLogs(const ObserverLog& a, const ObserverLog& b, Alignment alignment) {
    AlignedLogs out;
    const ObserverLog* logs[2] = {&a, &b};
    if (alignment == Alignment::recording) {
        out.coveredMs = std::min(a.endRecordingMs, b.endRecordingMs);
        for (int l = 0; l < 2; ++l)
            for (int c = 0; c < 2; ++c)
                for (const std::int64_t t : logs[l]->recordingMs[c])
                    (t <= out.coveredMs ? out.scored[l][c].push_back(t) : void(++out.outside[l][c]));
        return out;
    }
    out.commonWall = commonSpans(a.recordingWall, b.recordingWall);
    for (const auto& span : out.commonWall) out.coveredMs += span.second - span.first;
    for (int l = 0; l < 2; ++l)
        for (int c = 0; c < 2; ++c) placeInSpans(logs[l]->wallMs[c], out.commonWall, out.scored[l][c], out.outside[l][c]);
    return out;
}

}  // namespace skv
