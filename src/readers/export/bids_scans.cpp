/*
 * Makes the text of a session's scans table with one more row, and the text of its sidecar. The
 * table there is parsed, a file it lists already is refused, missing columns are added, and the
 * new row is filled from the log's start row. Nothing is written to disk here: the caller gets the
 * whole new text.
 */
#include "readers/export/bids_scans.h"

#include "readers/export/bids_export.h"
#include "readers/export/bids_table.h"

namespace skv {

// The date takes 10 characters, the T one and the time with milliseconds 12, 23 in all; a shorter
// text comes back whole.
std::string acquisitionTime(const std::string& logTime) { return logTime.substr(0, 23); }

std::string scansTableWith(const std::optional<std::string>& text, const std::string& file, const BidsRecording& recording) {
    BidsTable table(text, "filename", "the session's scans table", "scans table");
    // Checked before the table is changed: a second row of the same name would leave two answers
    // for one run.
    if (table.row(file)) throw BidsError("the scans table lists " + file + " already");
    // Both loops below go through this one list, so a cell is filled only in a column that was
    // made sure of. In a new table its order is also the order of the columns after filename.
    const std::pair<const char*, std::string> cells[] = {
        {"acq_time", acquisitionTime(recording.startTime)},
        {"session_start", recording.startTime},
        {"observer", recording.observer},
        {"note", recording.note},
        {"sweep_minutes", recording.sweepMinutes},
        {"y_step", recording.yStep},
    };
    // The columns come first, since cell() expects to find the one it is asked for.
    for (const auto& [column, value] : cells) table.addColumn(column);
    std::vector<std::string>& row = table.addRow(file);
    // An empty observer or note becomes n/a here, and a tab in a note a blank.
    for (const auto& [column, value] : cells) table.cell(row, column) = bidsCell(value);
    return table.text();
}

// The keys are the column names that scansTableWith adds; a column renamed or added there needs
// the same change here.
std::string scansSidecar() {
    return R"({
  "acq_time": {
    "LongName": "Acquisition time",
    "Description": "When the session log's recording started: its start row's date and time on the recording computer's clock, in local time (session_start gives its offset from UTC)."
  },
  "session_start": {
    "LongName": "Session start",
    "Description": "The session log's start row's time as the log gives it, ISO 8601 with milliseconds and the offset from UTC."
  },
  "observer": {
    "LongName": "Observer",
    "Description": "The observer who recorded the session, as the log names them; n/a when it names none. Two observers' records of one run differ in their acq- label, made of this name."
  },
  "note": {
    "LongName": "Note",
    "Description": "The note given when the session was recorded; n/a when there was none."
  },
  "sweep_minutes": {
    "LongName": "Minutes per sweep",
    "Description": "The chart's width in recording time: the minutes one sweep of the pens takes.",
    "Units": "min"
  },
  "y_step": {
    "LongName": "Y step",
    "Description": "The pixels a response lifts its pen by, less one (0: one pixel a response)."
  }
}
)";
}

}  // namespace skv
