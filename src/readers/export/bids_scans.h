// The scans table of a participant's session: a row a run, with when it was recorded
// (acq_time) and, in columns of our own that its sidecar describes, who observed, the
// log's note and the sweep settings. (An events sidecar holds column descriptions only,
// so what is said of a whole run goes here.)
#pragma once

#include <optional>
#include <string>

namespace skv {

// What the log's start row says of the recording.
struct BidsRecording {
    std::string startTime;        // the start row's time, with its UTC offset
    std::string observer, note;   // empty when not given
    std::string sweepMinutes;     // the minutes a sweep and the Y step, as the row gives them
    std::string yStep;
};

// acq_time as BIDS writes it, the log's local date and time without its UTC offset:
// "2026-03-02T10:00:00.000+01:00" gives "2026-03-02T10:00:00.000".
std::string acquisitionTime(const std::string& logTime);

// The scans table `text` (nothing when there is none yet) with a row for `file` (its
// path from the session's folder, "beh/...") added, and our columns where missing.
// Throws BidsError for a table whose first column is not filename, or that lists the
// file already.
std::string scansTableWith(const std::optional<std::string>& text, const std::string& file, const BidsRecording& recording);

// The scans table's sidecar, which describes its columns.
std::string scansSidecar();

}  // namespace skv
