/*
 * Builds a tab-separated table of a session's responses, markers and pauses, with the JSON text
 * that describes its columns. The rows are walked once in log order. A pause is entered without
 * its duration, which is filled in when a later row closes it, and only then are the events sorted
 * by onset and joined. Onsets and pause lengths come from the wall clock, the recording_s column
 * from the recording time.
 */
#include "session/bids_events.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "session/wall_time.h"

namespace skv {

namespace {

// The sign is written apart from the digits, since -500 / 1000 is 0 and would lose it: -500 gives
// "-0.500", 12005 gives "12.005".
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

// The onset stays a number so that the events can be sorted; the text lacks it until the table is
// joined.
struct Event {
    long long onsetMs;
    std::string line;  // from the duration on
};

long long msOf(const LogRow& row, long long fallback) { return wallClockMs(row.time).value_or(fallback); }

}  // namespace

// Needs at least one row, which parseSessionLog ensures.
std::string bidsEventsTsv(const SessionRecord& record) {
    const long long startMs = msOf(record.rows.front(), 0);
    std::vector<Event> events;
    // An index, not a pointer, because a later push_back may move the events.
    std::size_t openPause = 0;
    bool paused = false;
    auto closePause = [&](const LogRow& row) {
        if (!paused) return;
        Event& e = events[openPause];
        // A pause at 12000 ms closed by a row at 15250 ms gets "3.250" put before its "\tpause".
        e.line = seconds(msOf(row, startMs) - startMs - e.onsetMs) + e.line;
        paused = false;
    };
    for (const LogRow& row : record.rows) {
        const long long at = msOf(row, startMs) - startMs;
        const std::string tail = "\t" + fixed3(row.recordingS) + "\t" +
                                 (row.count ? std::to_string(*row.count) : std::string("n/a")) + "\t" +
                                 (row.detail.empty() ? std::string("n/a") : row.detail) + "\t" +
                                 std::to_string(row.sweep) + "\n";
        if (row.event == "resume" || row.event == "end") closePause(row);
        if (row.event == "response" || row.event == "marker") {
            events.push_back({at, "0\t" + row.event + "_" + row.curve + tail});
        } else if (row.event == "pause" && row.detail != "first pass") {
            // A second pause with no resume between ends the first one here, before openPause
            // moves on.
            closePause(row);
            openPause = events.size();
            paused = true;
            // The text begins with the tab that follows the duration, so closePause must run
            // before it is printed.
            events.push_back({at, "\tpause" + tail});
        }
    }
    // Does nothing after an end row, which has closed the pause already.
    closePause(record.rows.back());  // a log cut short while paused
    // Sorting must wait until here, as openPause counts in log order. Events with equal onsets
    // keep the log's order.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.onsetMs < b.onsetMs; });
    std::string out = "onset\tduration\ttrial_type\trecording_s\tcount\tkey\tsweep\n";
    for (const Event& e : events) out += seconds(e.onsetMs) + "\t" + e.line;
    return out;
}

std::string bidsEventsSidecar() {
    // The names here must match the header and the trial types that bidsEventsTsv writes.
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
