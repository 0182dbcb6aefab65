// A session log's events as a BIDS events table with its sidecar, behavioural data only.
#pragma once

#include <string>
#include <vector>

#include "log/log_row.h"

namespace skv {

// Takes a log's rows in order, the start row first, each with its session-clock time, and
// gives the `_events.tsv`: onset, duration, trial_type, recording_s, count, key, sweep, by
// onset.
class BidsEventTable {
public:
    void add(const LogRow& row, long long sessionMs);
    std::string tsv() const;

private:
    struct Event {
        long long onsetMs;
        std::string rest;  // the columns after the duration
        long long durationMs = 0;
        bool lasts = false;  // a pause, which has a duration
    };
    std::vector<Event> events_;
    bool paused_ = false;  // the last event is a pause still open
};

// The `_events.json` that describes each of its columns.
std::string bidsEventsSidecar();

}  // namespace skv
