/*
 * Counts times by value, then walks the counts in ascending order, dense table before sparse map,
 * to find the middle.
 */
#include "readers/summary/median_counts.h"

namespace skv {

void MedianCounts::add(long long ms) {
    ++size_;
    if (ms >= denseLimitMs) {
        ++sparse_[ms];
        return;
    }
    // The time must be 0 or more, as it becomes an index.
    if (static_cast<std::size_t>(ms) >= dense_.size()) dense_.resize(static_cast<std::size_t>(ms) + 1);
    ++dense_[static_cast<std::size_t>(ms)];
}

long long MedianCounts::nth(std::uint64_t k) const {
    for (std::size_t v = 0; v < dense_.size(); ++v) {
        if (k < dense_[v]) return static_cast<long long>(v);
        k -= dense_[v];
    }
    for (const auto& [value, count] : sparse_) {
        if (k < count) return value;
        k -= count;
    }
    return 0;  // k past the end: not asked for
}

long long MedianCounts::twiceMedian() const {
    const std::uint64_t n = size_;
    // Four values use places 1 and 2; five double place 2.
    return n % 2 ? 2 * nth(n / 2) : nth(n / 2 - 1) + nth(n / 2);
}

}  // namespace skv
