/*
 * Lists the scored responses that have no partner in the other log, and counts both logs'
 * responses bin by bin. Both functions work from the times in AlignedLogs: one marks the indices
 * found in the pairs and traces the rest back to their logs, the other walks the bins in order.
 */
#include "readers/agreement/disagreements.h"

#include <algorithm>

#include "readers/timeline/bins.h"

namespace skv {

std::vector<UnmatchedResponse> unmatchedResponses(const std::array<ObserverLog, 2>& logs, const AlignedLogs& aligned,
                                                  int curve, const MatchedPairs& pairs) {
    std::array<std::vector<bool>, 2> matched;
    for (int l = 0; l < 2; ++l) matched[l].assign(aligned.scored[l][curve].size(), false);
    for (const auto& [i, j] : pairs) matched[0][i] = matched[1][j] = true;
    struct Placed {
        std::int64_t axisMs;
        UnmatchedResponse response;
    };
    std::vector<Placed> placed;
    for (int l = 0; l < 2; ++l)
        for (std::size_t k = 0; k < matched[l].size(); ++k) {
            if (matched[l][k]) continue;
            const ObserverLog& log = logs[l];
            // k counts the scored times, not the log's responses; origin translates it into the
            // index within the log.
            const ResponseTime& r = log.responses[curve][aligned.origin[l][curve][k]];
            placed.push_back({aligned.scored[l][curve][k], {l, r, log.wallMsOf(r), log.offsetMs}});
        }
    // Log A's responses were placed first, so a stable sort keeps them ahead of B's at equal
    // times.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& x, const Placed& y) { return x.axisMs < y.axisMs; });
    std::vector<UnmatchedResponse> out;
    out.reserve(placed.size());
    for (const Placed& p : placed) out.push_back(p.response);
    return out;
}

void forEachBin(const AlignedLogs& aligned, std::int64_t binMs,
                const std::function<void(std::int64_t bin, const BinCounts& counts)>& give) {
    if (aligned.coveredMs <= 0 || binMs <= 0) return;
    const Bins grid(binMs);
    const std::int64_t bins = grid.countTo(aligned.coveredMs);
    // One cursor per curve and log, kept from bin to bin so that each time is counted once. This
    // relies on ascending times: one belonging to an earlier bin would hold its cursor there.
    std::array<std::array<std::size_t, 2>, 2> next{};
    for (std::int64_t k = 0; k < bins; ++k) {
        BinCounts counts{};
        for (int c = 0; c < 2; ++c)
            for (int l = 0; l < 2; ++l) {
                const TimesMs& times = aligned.scored[l][c];
                std::size_t& i = next[c][l];
                // A time below 0 is counted in the first bin.
                for (; i < times.size() && grid.indexOf(std::max<std::int64_t>(0, times[i]), aligned.coveredMs) == k; ++i)
                    ++counts[c][l];
            }
        give(k, counts);
    }
}

}  // namespace skv
