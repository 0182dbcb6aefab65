// Adds a session to a BIDS dataset: its events table and sidecar under the participant
// (and session), and the dataset's description, participants table and README where they
// are missing. A run already there is never overwritten. Exports into one dataset take
// turns under its lock file (.skalventor-export.lock), and each run gets in whole or not
// at all (dataset_journal.h).
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/system/staged_file.h"

namespace skv {

struct BidsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct BidsOptions {
    std::filesystem::path dataset;
    std::string participant;  // empty: from the log's subject
    std::string task = "observation";
    std::string session;      // empty: none
    std::optional<long> run;
    std::string version;      // of the program
};

// A BIDS label: letters and digits only (and at least one).
bool isBidsLabel(const std::string& text);

// The subject with everything but letters and digits left out ("rat 7" gives "rat7").
std::string participantLabelFor(const std::string& subject);

// Adds a run of a log whose start row names `subject` (or nothing), its events table made
// by `writeEvents` as it writes the file (writeBidsEvents). The files written, events
// first. Throws BidsError, or what `writeEvents` throws; either leaves nothing of the run.
std::vector<std::filesystem::path> exportBids(const ByteProducer& writeEvents,
                                              const std::string& subject, const BidsOptions& options);

}  // namespace skv
