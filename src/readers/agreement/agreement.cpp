#include "readers/agreement/agreement.h"

#include <algorithm>
#include <cstdio>

namespace skv {

namespace {

std::string decimals(double v, int places) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", places, v);
    return text;
}

std::string of(std::int64_t part, std::int64_t whole, const char* what) {
    return std::to_string(part) + " of " + std::to_string(whole) + " " + what;
}

std::optional<double> percent(std::int64_t part, std::int64_t whole) {
    if (whole == 0) return std::nullopt;
    return 100.0 * static_cast<double>(part) / static_cast<double>(whole);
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
    t.bins = (coveredMs + binMs - 1) / binMs;
    const auto binOf = [&](std::int64_t ms) { return std::min(t.bins - 1, std::max<std::int64_t>(0, ms) / binMs); };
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
std::size_t matchWithinWindow(const TimesMs& a, const TimesMs& b, std::int64_t windowMs) {
    std::size_t i = 0, j = 0, matched = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i] < b[j] - windowMs) ++i;
        else if (b[j] < a[i] - windowMs) ++j;
        else ++matched, ++i, ++j;
    }
    return matched;
}

std::vector<Measure> agreementMeasures(const TimesMs& a, const TimesMs& b, std::int64_t coveredMs, std::int64_t binMs,
                                       std::int64_t windowMs) {
    std::vector<Measure> m;
    const auto nA = static_cast<std::int64_t>(a.size()), nB = static_cast<std::int64_t>(b.size());
    const std::int64_t low = std::min(nA, nB), high = std::max(nA, nB);
    m.push_back({"total_count", "total count", MeasureKind::percent, high == 0 ? 100.0 : *percent(low, high),
                 "smaller total " + std::to_string(low) + " / larger total " + std::to_string(high)});

    const BinTally t = tallyBins(a, b, coveredMs, binMs);
    m.push_back({"mean_count_per_interval", "mean count-per-interval", MeasureKind::percent,
                 t.bins ? std::optional(100.0 * t.ratioSum / static_cast<double>(t.bins)) : std::nullopt,
                 "per-bin ratios add up to " + decimals(t.ratioSum, 3) + " over " + std::to_string(t.bins) + " bins"});
    m.push_back({"exact_count_per_interval", "exact count-per-interval", MeasureKind::percent,
                 percent(t.equalCounts, t.bins), of(t.equalCounts, t.bins, "bins with equal counts")});
    m.push_back({"interval_by_interval", "interval-by-interval", MeasureKind::percent, percent(t.agreeing, t.bins),
                 of(t.agreeing, t.bins, "bins agree")});
    m.push_back({"scored_interval", "scored-interval", MeasureKind::percent, percent(t.bothScored, t.eitherScored),
                 of(t.bothScored, t.eitherScored, "bins scored by either are scored by both")});
    m.push_back({"unscored_interval", "unscored-interval", MeasureKind::percent,
                 percent(t.bothUnscored, t.eitherUnscored),
                 of(t.bothUnscored, t.eitherUnscored, "bins unscored by either are unscored by both")});

    // Pe is 1 only when both scored every bin or both scored none.
    Measure kappa{"kappa", "Cohen's kappa", MeasureKind::kappa, std::nullopt, {}};
    if (t.bins > 0) {
        const long double n = static_cast<long double>(t.bins);
        const long double po = t.agreeing / n, pa = t.scoredA / n, pb = t.scoredB / n;
        const long double pe = pa * pb + (1 - pa) * (1 - pb);
        const bool peIsOne = (t.scoredA == 0 && t.scoredB == 0) || (t.scoredA == t.bins && t.scoredB == t.bins);
        if (!peIsOne) kappa.value = static_cast<double>((po - pe) / (1 - pe));
        kappa.basis = "Po " + decimals(static_cast<double>(po), 3) + ", Pe " + decimals(static_cast<double>(pe), 3) +
                      " (A scored " + std::to_string(t.scoredA) + ", B " + std::to_string(t.scoredB) + " of " +
                      std::to_string(t.bins) + " bins)";
    }
    m.push_back(std::move(kappa));

    const auto matched = static_cast<std::int64_t>(matchWithinWindow(a, b, windowMs));
    m.push_back({"time_window", "time-window", MeasureKind::percent, percent(matched, nA + nB - matched),
                 std::to_string(matched) + (matched == 1 ? " matched pair, " : " matched pairs, ") +
                     std::to_string(nA - matched) + " of A and " +
                     std::to_string(nB - matched) + " of B unmatched"});
    return m;
}

}  // namespace skv
