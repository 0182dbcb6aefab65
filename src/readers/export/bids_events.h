// A session log's events as a BIDS events table with its sidecar, behavioural data only.
#pragma once

#include <optional>
#include <string>

#include "host/system/staged_file.h"
#include "readers/timeline/timeline.h"

namespace skv {

// Writes the `_events.tsv` of the rows `timeline` has still to give, in order of onset
// (the log's own): onset, duration, trial_type, recording_s, count, key, sweep. A pause is
// written once its end is read; a log that ends paused gives its open pause the time to its
// last row, and returns it. Throws LogError for a bad row.
std::optional<Pause> writeBidsEvents(Timeline& timeline, const ByteSink& sink);

// The `_events.json` that describes each of its columns.
std::string bidsEventsSidecar();

}  // namespace skv
