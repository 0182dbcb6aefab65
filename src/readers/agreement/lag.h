// The signed lag B - A of the pairs the time-window matched: a steady offset (one observer
// slower to press) shows in the mean and median, disagreement in the spread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "readers/agreement/agreement.h"

namespace skv {

struct LagFigures {
    std::int64_t pairs = 0;
    __int128 sumMs = 0;
    std::int64_t twiceMedianMs = 0;  // the middle lag, or the sum of the two middle ones
    std::optional<double> sdMs;      // the sample standard deviation (n - 1); from two pairs
    std::int64_t largestMs = 0;      // the lag farthest from 0, the earliest of equals

    // Seconds, three decimals, rounded half away from zero; "" when there is none.
    std::string meanText() const;
    std::string medianText() const;
    std::string sdText() const;
    std::string largestText() const;
};

LagFigures lagFigures(const TimesMs& a, const TimesMs& b, const MatchedPairs& pairs);

}  // namespace skv
