/*
 * Turns the rows of a timeline into tab-separated event lines and supplies the JSON text that
 * describes their columns. Responses and markers are written as they are read, while a pause is
 * held as half a line until the row that ends it, or the end of the log, gives its duration. Lines
 * gather in one buffer, which goes to the sink whenever it has reached 64 KiB and once more at the
 * end.
 */
#include "readers/export/bids_events.h"

#include <charconv>
#include <string_view>

#include "readers/timeline/decimal_text.h"

namespace skv {

namespace {

constexpr std::size_t flushAt = 1 << 16;

// One line of the table after its onset and duration: trial_type, recording_s, count, key,
// sweep.
void appendEventColumns(std::string& out, const TimedRow& t, bool pause) {
    const LogRow& row = *t.row;
    if (pause) {
        out += "pause";
    } else {
        // Event and curve joined must match the level names in the sidecar: response and black
        // give response_black.
        out += row.event;
        out += '_';
        out += row.curve;
    }
    out += '\t';
    appendSecondsFixed(out, t.recordingMs);
    out += '\t';
    if (row.count) {
        char digits[24];
        // to_chars writes no terminator, so the text ends at the pointer it returns.
        out.append(digits, std::to_chars(digits, digits + sizeof digits, *row.count).ptr);
    } else {
        out += "n/a";
    }
    out += '\t';
    out += row.detail.empty() ? std::string_view("n/a") : std::string_view(row.detail);
    out += '\t';
    char digits[16];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, row.sweep).ptr);
    out += '\n';
}

}  // namespace

std::optional<Pause> writeBidsEvents(Timeline& timeline, const ByteSink& sink) {
    // The order must match what writePause, the loop below and appendEventColumns write, and the
    // names must match the keys in bidsEventsSidecar.
    std::string out = "onset\tduration\ttrial_type\trecording_s\tcount\tkey\tsweep\n";
    // A pause's columns, until its end gives its duration; nothing is logged between.
    std::string pauseColumns;
    const auto writePause = [&](const Pause& p) {
        appendSecondsFixed(out, p.startSessionMs);
        out += '\t';
        appendSecondsFixed(out, p.lengthMs);
        out += '\t';
        out += pauseColumns;
        pauseColumns.clear();
    };
    while (const TimedRow* t = timeline.next()) {
        // The ended pause goes out before the row that ended it, which keeps the lines in order of
        // onset.
        if (const Pause* ended = timeline.pauseEnded()) writePause(*ended);
        if (t->event == LogEvent::response || t->event == LogEvent::marker) {
            appendSecondsFixed(out, t->sessionMs);
            out += "\t0\t";
            appendEventColumns(out, *t, false);
        } else if (timeline.pauseBegan()) {
            // The row that begins a pause supplies its last five columns, made now because the
            // loop moves on to other rows before the onset and duration can be written in front of
            // them.
            appendEventColumns(pauseColumns, *t, true);
        }
        if (out.size() >= flushAt) {
            sink(out);
            out.clear();
        }
    }
    // A pause still open at the end of the log was not written in the loop, so its held columns
    // are completed here, before the rest of the buffer is handed over.
    const std::optional<Pause> open = timeline.openPause();
    if (open) writePause(*open);
    sink(out);
    return open;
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
    "Description": "0 for responses and markers; for a pause, its wall-clock length, from the pause to the resume or the end row. A log cut short while paused ends in a pause it does not close: that pause is given the time to the log's last row, and lasted at least that long.",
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
