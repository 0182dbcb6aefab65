// Bins of a time axis in whole milliseconds: bin k is [k·b, (k+1)·b), found by integer
// division, so a time on an edge is in the bin it opens. Of a span from 0 to its end, a
// last, shorter bin is a bin, and a time at the very end falls into it.
#pragma once

#include <algorithm>

namespace skv {

class Bins {
public:
    // `widthMs` is 1 or more.
    explicit Bins(long long widthMs) : widthMs_(widthMs) {}

    long long widthMs() const { return widthMs_; }
    // The bin of a time (0 or more) on an axis without end.
    long long indexOf(long long ms) const { return ms / widthMs_; }
    // The bins of a span from 0 to `endMs`: none for an empty span.
    long long countTo(long long endMs) const { return endMs <= 0 ? 0 : (endMs - 1) / widthMs_ + 1; }
    // The bin of a time in [0, endMs] of that span: the very end is in the last bin.
    long long indexOf(long long ms, long long endMs) const {
        return std::min(indexOf(ms), std::max(0LL, countTo(endMs) - 1));
    }
    long long startOf(long long k) const { return k * widthMs_; }
    long long endOf(long long k, long long endMs) const { return std::min(endMs, (k + 1) * widthMs_); }

private:
    long long widthMs_;
};

}  // namespace skv
