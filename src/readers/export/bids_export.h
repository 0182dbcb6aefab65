// Adds a session to a BIDS dataset: its events table and sidecar under the participant
// (and session), its row of the session's scans table, and the dataset's description,
// participants table and README. A run already there is never overwritten. Exports into one dataset take
// turns under its lock file (.skalventor-export.lock), and each run gets in whole or not
// at all (dataset_journal.h).
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/system/staged_file.h"
#include "readers/export/bids_labels.h"
#include "readers/export/bids_scans.h"
#include "readers/export/participants_table.h"

namespace skv {

struct BidsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct BidsOptions {
    std::filesystem::path dataset;
    std::string participant;  // empty: from the log's subject
    std::string task = "observation";
    std::string session;      // empty: none
    std::string acquisition;  // empty: from the log's observer; none when it names none
    std::optional<long> run;
    ParticipantFields fields;  // the participants table's columns of this participant
    std::vector<std::string> authors;
    std::string version;      // of the program
};

// The labels of a run's names: the participant's, given or made of the subject, and the
// acquisition's, given or made of the observer (two observers' files of one run differ
// only in it). Throws BidsError when there is no participant label to be made.
struct BidsLabels {
    std::string participant, acquisition;
};
BidsLabels bidsLabels(const std::string& subject, const std::string& observer, const BidsOptions& options);

// Adds a run of a log whose start row names `subject` (or nothing) and gives `recording`,
// its events table made by `writeEvents` as it writes the file (writeBidsEvents): the
// events and their sidecar, the session's scans table, the participants table and its
// sidecar, the description and the README. The files written, events first. Throws
// BidsError, or what `writeEvents` throws; either leaves nothing of the run.
std::vector<std::filesystem::path> exportBids(const ByteProducer& writeEvents, const std::string& subject,
                                              const BidsRecording& recording, const BidsOptions& options);

}  // namespace skv
