/*
 * Resamples a palette-index picture to another size in two passes. setSize() works out, for each
 * axis, which source pixels feed an output pixel and with what weight. update() then turns the
 * changed source rows into narrowed colour rows kept in across_, and blends those into every
 * output row they reach. Because across_ survives between calls, an output row can mix fresh and
 * older source rows. setSize() has to come first: at size zero update() does nothing.
 */
#include "host/frame/area_scale.h"

#include <algorithm>

namespace skv {

namespace {

constexpr int weightBits = 16;
constexpr std::uint32_t weightOne = 1u << weightBits;

}  // namespace

// Reduced (length < sourceLength): output pixel i covers [i, i + 1) * sourceLength / length
// of the source, and each source pixel weighs as much as it overlaps; the rounding is given
// to the largest tap so that the weights add up to exactly one. Otherwise each output pixel
// is the one source pixel whose span [s * length / sourceLength, (s + 1) * ...) holds it.
void AreaScale::Axis::build(int sourceLength, int length) {
    // The leading 0 gives firstTap one entry more than there are output pixels, so firstTap[i + 1]
    // is a valid end even for the last one.
    firstTap.assign(1, 0);
    taps.clear();
    for (int i = 0; i < length; ++i) {
        if (length >= sourceLength) {
            // The last source pixel that starts before output pixel i ends. From 2 to 3 pixels
            // this gives 0, 1, 1, the same split as NearestScale::rowTop, whose row 1 starts at 1
            // * 3 / 2 = 1.
            const int s = static_cast<int>((static_cast<long long>(i + 1) * sourceLength - 1) / length);
            taps.push_back({s, weightOne});
        } else {
            // Lengths in units of 1 / length of a source pixel.
            const long long from = static_cast<long long>(i) * sourceLength, to = from + sourceLength;
            const std::size_t first = taps.size();
            std::uint32_t total = 0;
            for (long long s = from / length; s * length < to; ++s) {
                const long long overlap = std::min(to, (s + 1) * length) - std::max(from, s * length);
                // From 640 to 480, pixel 0 spans 0 to 640 units: source 0 overlaps 480 and weighs
                // 49152, source 1 overlaps 160 and weighs 16384. The product is formed in 64 bits
                // before the division.
                const auto weight = static_cast<std::uint32_t>(overlap * weightOne / sourceLength);
                taps.push_back({static_cast<int>(s), weight});
                total += weight;
            }
            auto largest = std::max_element(taps.begin() + static_cast<std::ptrdiff_t>(first), taps.end(),
                                            [](const Tap& a, const Tap& b) { return a.weight < b.weight; });
            // Division rounds down, so the sum can fall short: from 3 to 2, the weights 43690 and
            // 21845 make 65535, and the first becomes 43691. Without this, plain white would come
            // out slightly darker.
            largest->weight += weightOne - total;
        }
        firstTap.push_back(static_cast<int>(taps.size()));
    }
}

void AreaScale::setSize(int sourceWidth, int sourceHeight, int width, int height) {
    // The same size keeps the taps and the rows already computed, so this can be called before
    // every update().
    if (sourceWidth == sourceWidth_ && sourceHeight == sourceHeight_ && width == width_ && height == height_) return;
    sourceWidth_ = sourceWidth;
    sourceHeight_ = sourceHeight;
    width_ = width;
    height_ = height;
    columns_.build(sourceWidth, width);
    rows_.build(sourceHeight, height);
    across_.assign(static_cast<std::size_t>(sourceHeight) * width * 3, 0);
    output_.assign(static_cast<std::size_t>(width) * height, 0);
    stale_ = true;
}

// Channels kept at 16 bits (value x 256) between the two passes.
void AreaScale::scaleRow(const std::uint8_t* pixels, const std::array<Rgb, 16>& palette, int sourceRow) {
    // Any source row can be redone alone, since its result has a fixed place in across_.
    const std::uint8_t* from = pixels + static_cast<std::size_t>(sourceRow) * sourceWidth_;
    std::uint16_t* to = across_.data() + static_cast<std::size_t>(sourceRow) * width_ * 3;
    for (int x = 0; x < width_; ++x) {
        std::uint32_t r = 0, g = 0, b = 0;
        for (int t = columns_.firstTap[x]; t < columns_.firstTap[x + 1]; ++t) {
            const Tap tap = columns_.taps[static_cast<std::size_t>(t)];
            const Rgb c = palette[from[tap.source] & 15];
            r += c.r * tap.weight;
            g += c.g * tap.weight;
            b += c.b * tap.weight;
        }
        // With weights adding up to 65536, a channel of 255 sums to 255 * 65536, which fits 32
        // bits, and is stored as 65280, which fits 16.
        to[3 * x] = static_cast<std::uint16_t>(r >> (weightBits - 8));
        to[3 * x + 1] = static_cast<std::uint16_t>(g >> (weightBits - 8));
        to[3 * x + 2] = static_cast<std::uint16_t>(b >> (weightBits - 8));
    }
}

void AreaScale::blendRow(int y) {
    std::uint32_t* to = output_.data() + static_cast<std::size_t>(y) * width_;
    const int firstTap = rows_.firstTap[y], endTap = rows_.firstTap[y + 1];
    // Half of one output step, so that the final shift rounds to nearest. A full channel gives
    // 65280 * 65536 plus this half, which still shifts down to 255 and cannot spill into the
    // neighbouring channel.
    constexpr std::uint64_t half = std::uint64_t{1} << (weightBits + 7);
    for (int x = 0; x < width_; ++x) {
        std::uint64_t r = half, g = half, b = half;
        for (int t = firstTap; t < endTap; ++t) {
            const Tap tap = rows_.taps[static_cast<std::size_t>(t)];
            const std::uint16_t* c = across_.data() + (static_cast<std::size_t>(tap.source) * width_ + x) * 3;
            r += std::uint64_t{c[0]} * tap.weight;
            g += std::uint64_t{c[1]} * tap.weight;
            b += std::uint64_t{c[2]} * tap.weight;
        }
        constexpr int shift = weightBits + 8;
        to[x] = static_cast<std::uint32_t>((r >> shift) << 16 | (g >> shift) << 8 | (b >> shift));
    }
}

// A new palette does not by itself make rows stale: the caller must then pass every source row, or
// the kept rows go on showing the old colours.
AreaScale::Rows AreaScale::update(const std::uint8_t* pixels, const std::array<Rgb, 16>& palette, Rows changed) {
    if (width_ <= 0 || height_ <= 0) return {};
    if (stale_) changed = {0, sourceHeight_};
    stale_ = false;
    changed.first = std::max(changed.first, 0);
    changed.end = std::min(changed.end, sourceHeight_);
    if (changed.empty()) return {};
    for (int y = changed.first; y < changed.end; ++y) scaleRow(pixels, palette, y);

    // The output rows that any changed source row reaches; taps run in source order.
    Rows out{height_, 0};
    // From 3 rows to 2, output row 0 draws on sources 0 and 1, and row 1 on 1 and 2. A change of
    // source row 1 therefore redoes both, a change of row 0 only the first.
    for (int y = 0; y < height_; ++y) {
        const int first = rows_.taps[static_cast<std::size_t>(rows_.firstTap[y])].source;
        const int last = rows_.taps[static_cast<std::size_t>(rows_.firstTap[y + 1] - 1)].source;
        if (first < changed.end && last >= changed.first) {
            out.first = std::min(out.first, y);
            out.end = y + 1;
        }
    }
    for (int y = out.first; y < out.end; ++y) blendRow(y);
    return out;
}

}  // namespace skv
