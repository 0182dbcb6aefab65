// A session log's events as a BIDS events table with its sidecar, behavioural data only.
#pragma once

#include <string>

#include "session/log_reader.h"

namespace skv {

// The `_events.tsv`: onset, duration, trial_type, recording_s, count, key, sweep, by onset.
std::string bidsEventsTsv(const SessionRecord& record);

// The `_events.json` that describes each of its columns.
std::string bidsEventsSidecar();

}  // namespace skv
