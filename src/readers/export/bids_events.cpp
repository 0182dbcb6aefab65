#include "readers/export/bids_events.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace skv {

namespace {

std::string seconds(long long ms) {
    char text[48];
    std::snprintf(text, sizeof text, "%s%lld.%03lld", ms < 0 ? "-" : "", (ms < 0 ? -ms : ms) / 1000,
                  (ms < 0 ? -ms : ms) % 1000);
    return text;
}

std::string fixed3(double v) {
    char text[48];
    std::snprintf(text, sizeof text, "%.3f", v);
    return text;
}

}  // namespace

void BidsEventTable::add(const LogRow& row, long long sessionMs) {
    if (paused_) {
        events_.back().durationMs = sessionMs - events_.back().onsetMs;
        // A log cut short while paused ends its pause at its last row.
        paused_ = !(row.event == "resume" || row.event == "end" || row.event == "pause");
    }
    const bool point = row.event == "response" || row.event == "marker";
    // The pause every recording begins in is the wait for the first Enter.
    const bool pause = row.event == "pause" && row.detail != "first pass";
    if (!point && !pause) return;
    events_.push_back({sessionMs, (point ? row.event + "_" + row.curve : std::string("pause")) + "\t" +
                                      fixed3(row.recordingS) + "\t" +
                                      (row.count ? std::to_string(*row.count) : std::string("n/a")) + "\t" +
                                      (row.detail.empty() ? std::string("n/a") : row.detail) + "\t" +
                                      std::to_string(row.sweep),
                       0, pause});
    paused_ = pause;
}

std::string BidsEventTable::tsv() const {
    std::vector<const Event*> sorted;
    sorted.reserve(events_.size());
    for (const Event& e : events_) sorted.push_back(&e);
    // In a log's order already, but for a clock that went back.
    const auto earlier = [](const Event* a, const Event* b) { return a->onsetMs < b->onsetMs; };
    if (!std::is_sorted(sorted.begin(), sorted.end(), earlier)) std::stable_sort(sorted.begin(), sorted.end(), earlier);
    std::string out = "onset\tduration\ttrial_type\trecording_s\tcount\tkey\tsweep\n";
    out.reserve(out.size() + events_.size() * 48);
    for (const Event* e : sorted) {
        out += seconds(e->onsetMs);
        out += '\t';
        out += e->lasts ? seconds(e->durationMs) : std::string("0");
        out += '\t';
        out += e->rest;
        out += '\n';
    }
    return out;
}

std::string bidsEventsSidecar() {
    return R"({
  "onset": {
    "LongName": "Onset",
    "Description": "Wall-clock time of the event since the session log's start row, pauses included, so that it lines up with a video or another recording made alongside.",
    "Units": "s"
  },
  "duration": {
    "LongName": "Duration",
    "Description": "0 for responses and markers; for a pause, its wall-clock length (from the pause to the resume, or to the end of the log).",
    "Units": "s"
  },
  "trial_type": {
    "LongName": "Event type",
    "Description": "What the observer recorded.",
    "Levels": {
      "response_black": "A response on the black curve (key s).",
      "response_red": "A response on the red curve (key x or +).",
      "marker_black": "A marker on the black curve (key f).",
      "marker_red": "A marker on the red curve (key m).",
      "pause": "The observer paused the recording (key p); the pause every recording begins in, before its first Enter, is not listed."
    }
  },
  "recording_s": {
    "LongName": "Recording time",
    "Description": "Recording time of the event, pauses excluded: the time axis of the cumulative record.",
    "Units": "s"
  },
  "count": {
    "LongName": "Cumulative count",
    "Description": "The curve's response count after the event; n/a for pauses."
  },
  "key": {
    "LongName": "Key",
    "Description": "The key the observer pressed.",
    "Levels": {
      "s": "Black response.",
      "x": "Red response.",
      "+": "Red response.",
      "f": "Black marker.",
      "m": "Red marker.",
      "p": "Pause."
    }
  },
  "sweep": {
    "LongName": "Sweep",
    "Description": "The sweep of the chart the event was drawn in, from 1; a sweep is the chart's width in recording time (the minutes per sweep of the session)."
  }
}
)";
}

}  // namespace skv
