#include "readers/agreement/agreement.h"

#include <algorithm>

#include "readers/timeline/bins.h"
#include "readers/timeline/decimal_text.h"

namespace skv {

namespace {

std::string of(std::int64_t part, std::int64_t whole, const char* what) {
    return std::to_string(part) + " of " + std::to_string(whole) + " " + what;
}

// part / whole as a percentage; undefined when whole is 0.
Measure percentOf(const char* csvName, const char* label, std::int64_t part, std::int64_t whole, std::string basis) {
    Measure m{csvName, label, MeasureKind::percent, std::nullopt, std::move(basis), std::nullopt};
    if (whole == 0) return m;
    m.value = 100.0 * static_cast<double>(part) / static_cast<double>(whole);
    m.exact = Ratio{part, whole};
    return m;
}

// Counts bin by bin of the bins that hold a response of either record.
void countBin(BinTally& t, std::int64_t countA, std::int64_t countB) {
    const std::int64_t low = std::min(countA, countB), high = std::max(countA, countB);
    t.ratioSum += static_cast<double>(low) / static_cast<double>(high);
    t.equalCounts += countA == countB;
    const bool scoredA = countA > 0, scoredB = countB > 0;
    t.agreeing += scoredA == scoredB;
    t.bothScored += scoredA && scoredB;
    t.eitherScored += 1;  // one of them at least, or the bin would not be here
    t.eitherUnscored += !(scoredA && scoredB);
    t.scoredA += scoredA;
    t.scoredB += scoredB;
}

}  // namespace

BinTally tallyBins(const TimesMs& a, const TimesMs& b, std::int64_t coveredMs, std::int64_t binMs) {
    BinTally t;
    if (coveredMs <= 0 || binMs <= 0) return t;
    const Bins grid(binMs);
    t.bins = grid.countTo(coveredMs);
    const auto binOf = [&](std::int64_t ms) { return grid.indexOf(std::max<std::int64_t>(0, ms), coveredMs); };
    std::size_t i = 0, j = 0;
    std::int64_t occupied = 0;
    while (i < a.size() || j < b.size()) {
        const std::int64_t k = std::min(i < a.size() ? binOf(a[i]) : t.bins, j < b.size() ? binOf(b[j]) : t.bins);
        std::int64_t countA = 0, countB = 0;
        for (; i < a.size() && binOf(a[i]) == k; ++i) ++countA;
        for (; j < b.size() && binOf(b[j]) == k; ++j) ++countB;
        countBin(t, countA, countB);
        ++occupied;
    }
    // The bins where neither responded agree in every sense: ratio 1, equal, both unscored.
    const std::int64_t empty = t.bins - occupied;
    t.ratioSum += static_cast<double>(empty);
    t.equalCounts += empty;
    t.agreeing += empty;
    t.bothUnscored += empty;
    t.eitherUnscored += empty;
    return t;
}

// On a line, the earliest response of either record can only be matched to the earliest
// one of the other within reach; taking that pair never makes the matching smaller, so
// one pass from the left finds the largest.
MatchedPairs matchedPairs(const TimesMs& a, const TimesMs& b, std::int64_t windowMs) {
    MatchedPairs pairs;
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i] < b[j] - windowMs) ++i;
        else if (b[j] < a[i] - windowMs) ++j;
        else pairs.emplace_back(static_cast<std::uint32_t>(i++), static_cast<std::uint32_t>(j++));
    }
    return pairs;
}

std::size_t matchWithinWindow(const TimesMs& a, const TimesMs& b, std::int64_t windowMs) {
    return matchedPairs(a, b, windowMs).size();
}

std::vector<Measure> agreementMeasures(const TimesMs& a, const TimesMs& b, std::int64_t coveredMs, std::int64_t binMs,
                                       std::int64_t windowMs) {
    std::vector<Measure> m;
    const auto nA = static_cast<std::int64_t>(a.size()), nB = static_cast<std::int64_t>(b.size());
    const std::int64_t low = std::min(nA, nB), high = std::max(nA, nB);
    m.push_back(percentOf("total_count", "total count", high == 0 ? 1 : low, high == 0 ? 1 : high,
                          "smaller total " + std::to_string(low) + " / larger total " + std::to_string(high)));

    const BinTally t = tallyBins(a, b, coveredMs, binMs);
    m.push_back({"mean_count_per_interval", "mean count-per-interval", MeasureKind::percent,
                 t.bins ? std::optional(100.0 * t.ratioSum / static_cast<double>(t.bins)) : std::nullopt,
                 "per-bin ratios add up to " + decimalText(t.ratioSum, 3) + " over " + std::to_string(t.bins) + " bins",
                 std::nullopt});
    m.push_back(percentOf("exact_count_per_interval", "exact count-per-interval", t.equalCounts, t.bins,
                          of(t.equalCounts, t.bins, "bins with equal counts")));
    m.push_back(percentOf("interval_by_interval", "interval-by-interval", t.agreeing, t.bins,
                          of(t.agreeing, t.bins, "bins agree")));
    m.push_back(percentOf("scored_interval", "scored-interval", t.bothScored, t.eitherScored,
                          of(t.bothScored, t.eitherScored, "bins scored by either are scored by both")));
    m.push_back(percentOf("unscored_interval", "unscored-interval", t.bothUnscored, t.eitherUnscored,
                          of(t.bothUnscored, t.eitherUnscored, "bins unscored by either are unscored by both")));

    // On the whole numbers of the 2x2 table: kappa = (n·agreeing - E) / (n² - E) with
    // E = sA·sB + (n - sA)(n - sB), n² times Pe. Pe is 1 only when both scored every bin
    // or both scored none.
    Measure kappa{"kappa", "Cohen's kappa", MeasureKind::kappa, std::nullopt, {}, std::nullopt};
    if (t.bins > 0) {
        const __int128 n = t.bins, sA = t.scoredA, sB = t.scoredB;
        const __int128 e = sA * sB + (n - sA) * (n - sB);
        const bool peIsOne = (t.scoredA == 0 && t.scoredB == 0) || (t.scoredA == t.bins && t.scoredB == t.bins);
        if (!peIsOne) {
            kappa.exact = Ratio{n * t.agreeing - e, n * n - e};
            kappa.value = static_cast<double>(kappa.exact->num) / static_cast<double>(kappa.exact->den);
        }
        kappa.basis = "Po " + fractionText(t.agreeing, t.bins, 3) + ", Pe " + fractionText(e, n * n, 3) +
                      " (A scored " + std::to_string(t.scoredA) + ", B " + std::to_string(t.scoredB) + " of " +
                      std::to_string(t.bins) + " bins)";
    }
    m.push_back(std::move(kappa));

    const auto matched = static_cast<std::int64_t>(matchWithinWindow(a, b, windowMs));
    m.push_back(percentOf("time_window", "time-window", matched, nA + nB - matched,
                          std::to_string(matched) + (matched == 1 ? " matched pair, " : " matched pairs, ") +
                              std::to_string(nA - matched) + " of A and " + std::to_string(nB - matched) +
                              " of B unmatched"));
    return m;
}

}  // namespace skv
