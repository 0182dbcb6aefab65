// Inter-observer agreement of two records of one curve: the textbook measures over
// response times in milliseconds, sorted, all within the time both records cover.
// Pure functions; the man page gives each formula and its source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace skv {

using TimesMs = std::vector<std::int64_t>;

// What the bins of two records add up to, on the timeline's bins of the covered time.
struct BinTally {
    std::int64_t bins = 0;
    double ratioSum = 0;              // per bin smaller / larger count, 1 when both are 0
    std::int64_t equalCounts = 0;     // bins where the two counts are equal
    std::int64_t agreeing = 0;        // both scored (count > 0) or both unscored
    std::int64_t bothScored = 0, eitherScored = 0;
    std::int64_t bothUnscored = 0, eitherUnscored = 0;
    std::int64_t scoredA = 0, scoredB = 0;
};

// Linear in the responses, not the bins: bins where neither responded are counted at once.
BinTally tallyBins(const TimesMs& a, const TimesMs& b, std::int64_t coveredMs, std::int64_t binMs);

// Indices into a and b of a matched pair.
using MatchedPairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// The largest one-to-one matching of a's and b's responses with |tA - tB| <= window, in
// order of time.
MatchedPairs matchedPairs(const TimesMs& a, const TimesMs& b, std::int64_t windowMs);
// Its size.
std::size_t matchWithinWindow(const TimesMs& a, const TimesMs& b, std::int64_t windowMs);

enum class MeasureKind { percent, kappa };

// A measure that is a ratio of whole numbers, as those numbers: its figure is then rounded
// from the exact value.
struct Ratio {
    __int128 num = 0, den = 1;
};

struct Measure {
    const char* csvName;
    const char* label;
    MeasureKind kind = MeasureKind::percent;
    std::optional<double> value;  // nothing when undefined
    std::string basis;            // the numbers it came from, for a reader to check
    std::optional<Ratio> exact;   // value as a ratio (a percentage: of 100 times num), when it is one
};

// The eight measures in their order: total count, mean and exact count-per-interval,
// interval-by-interval, scored- and unscored-interval, kappa, time window.
std::vector<Measure> agreementMeasures(const TimesMs& a, const TimesMs& b, std::int64_t coveredMs, std::int64_t binMs,
                                       std::int64_t windowMs);

}  // namespace skv
