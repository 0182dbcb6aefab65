// The exact median of whole-millisecond times from how often each value came, not from a
// list of them: memory grows with the longest time, never with how many there were.
// Values under a minute are counted in a fixed table; longer ones, at most one a minute of
// recording, by value.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace skv {

class MedianCounts {
public:
    void add(long long ms);
    std::uint64_t size() const { return size_; }
    // The median as twice its value, so that the mean of two middle values stays whole:
    // (a + b) for an even count, 2a for an odd one. The count is not 0.
    long long twiceMedian() const;

private:
    // The value of the k-th time (from 0) in order.
    long long nth(std::uint64_t k) const;

    static constexpr long long denseLimitMs = 60'000;
    std::vector<std::uint64_t> dense_;  // counts of 0 .. denseLimitMs - 1, grown as met
    std::map<long long, std::uint64_t> sparse_;
    std::uint64_t size_ = 0;
};

}  // namespace skv
