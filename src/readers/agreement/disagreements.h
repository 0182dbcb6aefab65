// Where two records of a curve part: the responses the time-window left unmatched, with
// the times an observer needs to find each on a video, and the two counts bin by bin.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "readers/agreement/agreement.h"
#include "readers/agreement/agreement_input.h"

namespace skv {

struct UnmatchedResponse {
    int log = 0;  // 0 A, 1 B
    ResponseTime time;
    std::int64_t wallMs = 0;
    std::int64_t offsetMs = 0;  // the log's UTC offset, to show its time of day
};

// The responses of `curve` scored but in no pair, in order on the common axis (A first
// of two at one time).
std::vector<UnmatchedResponse> unmatchedResponses(const std::array<ObserverLog, 2>& logs, const AlignedLogs& aligned,
                                                  int curve, const MatchedPairs& pairs);

// Counts of one bin: [curve][log].
using BinCounts = std::array<std::array<std::int64_t, 2>, 2>;

// Gives every bin of the covered time in order, with both curves' counts of both logs.
void forEachBin(const AlignedLogs& aligned, std::int64_t binMs,
                const std::function<void(std::int64_t bin, const BinCounts& counts)>& give);

}  // namespace skv
