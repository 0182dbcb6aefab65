/*
 * Works out the mean, median, spread and largest of the lags between matched responses. lagFigures
 * keeps the sums in whole milliseconds, and the text functions divide and round only when a figure
 * is shown.
 */
#include "readers/agreement/lag.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "readers/timeline/decimal_text.h"

namespace skv {

LagFigures lagFigures(const TimesMs& a, const TimesMs& b, const MatchedPairs& pairs) {
    LagFigures f;
    f.pairs = static_cast<std::int64_t>(pairs.size());
    if (pairs.empty()) return f;
    std::vector<std::int64_t> lags;
    lags.reserve(pairs.size());
    __int128 sumSquares = 0;
    for (const auto& [i, j] : pairs) {
        const std::int64_t lag = b[j] - a[i];
        lags.push_back(lag);
        f.sumMs += lag;
        sumSquares += static_cast<__int128>(lag) * lag;
        // Strictly greater, so of 200 and then -200 the 200 stays.
        if (std::llabs(lag) > std::llabs(f.largestMs)) f.largestMs = lag;
    }
    if (f.pairs >= 2) {
        // n·Σx² - (Σx)² over n(n - 1), whole numbers until the root.
        const __int128 n = f.pairs;
        // Lags of 100 and 300 give 2 · 100,000 - 400² = 40,000; over 2 · 1 that is 20,000, a
        // deviation of about 141.4 ms.
        const __int128 num = n * sumSquares - f.sumMs * f.sumMs;
        f.sdMs = std::sqrt(static_cast<long double>(num) / static_cast<long double>(n * (n - 1)));
    }
    const std::size_t mid = lags.size() / 2;
    // Afterwards nothing before mid is greater than lags[mid], so for an even count the largest of
    // that part is the other middle lag: 100, 200, 400, 500 give 400 + 200 = 600.
    std::nth_element(lags.begin(), lags.begin() + static_cast<std::ptrdiff_t>(mid), lags.end());
    const std::int64_t upper = lags[mid];
    const std::int64_t lower =
        lags.size() % 2 ? upper : *std::max_element(lags.begin(), lags.begin() + static_cast<std::ptrdiff_t>(mid));
    f.twiceMedianMs = upper + lower;
    return f;
}

// Dividing by 1000 turns milliseconds into seconds; the median's 2000 also halves the doubled
// value.
std::string LagFigures::meanText() const { return pairs ? fractionText(sumMs, pairs * 1000, 3) : ""; }
std::string LagFigures::medianText() const { return pairs ? fractionText(twiceMedianMs, 2000, 3) : ""; }
std::string LagFigures::sdText() const { return sdMs ? decimalText(*sdMs / 1000, 3) : ""; }
std::string LagFigures::largestText() const { return pairs ? secondsFixed(largestMs) : ""; }

}  // namespace skv
