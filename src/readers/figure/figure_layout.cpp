/*
 * Works out a figure's numbers and words without drawing: time windows, axis ticks, pen heights
 * and labels. The tick functions share niceStep, so an axis top and its ticks agree when asked
 * with the same range and count. Small relative tolerances keep floating-point noise from adding
 * or losing a tick.
 */
#include "readers/figure/figure_layout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "readers/timeline/decimal_text.h"

namespace skv {

namespace {

std::string seconds3(double s) {
    char text[48];
    std::snprintf(text, sizeof text, "%.3f", s);
    return text;
}

// Picks the smallest round step that fits: `most` ticks have one gap fewer between them, so a span
// of 70 with 6 ticks needs at least 14 and gets 20. An empty, negative or NaN span gives 1.
double niceStep(double span, int most) {
    if (!(span > 0)) return 1;
    const double raw = span / std::max(1, most - 1);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw * (1 - 1e-9)) return m * power;
    return 10 * power;
}

}  // namespace

std::optional<FigureFormat> figureFormatFor(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".svg") return FigureFormat::svg;
    if (ext == ".pdf") return FigureFormat::pdf;
    if (ext == ".png") return FigureFormat::png;
    return std::nullopt;
}

std::vector<TimeWindow> panelWindows(const std::vector<double>& endsS, const FigureOptions& options,
                                     const std::vector<std::string>& names) {
    const double from = options.fromS.value_or(0);
    const double longest = endsS.empty() ? 0 : *std::max_element(endsS.begin(), endsS.end());
    bool shared = options.toS.has_value();
    if (!shared) {
        shared = true;
        // One short recording is enough to end the sharing. From 20 s, ends of 100 and 60 s share
        // an axis (40 is half of 80), while 100 and 50 s do not.
        for (double end : endsS) shared = shared && end - from >= sharedAxisShare * (longest - from);
    }
    std::vector<TimeWindow> windows;
    for (std::size_t i = 0; i < endsS.size(); ++i) {
        if (endsS[i] <= 0) throw FigureError(names[i] + ": nothing was recorded (0 s of recording time)");
        if (from >= endsS[i])
            throw FigureError(names[i] + ": --from " + seconds3(from) + " s is not before the end of the recording at " +
                              seconds3(endsS[i]) + " s");
        // A given end wins, even past the recording's own; otherwise the panel runs to the longest
        // end or to its own.
        windows.push_back({from, options.toS ? *options.toS : shared ? longest : endsS[i]});
    }
    return windows;
}

std::string curveLabel(const FigureOptions& options, int curve) {
    if (!options.labels[curve].empty()) return options.labels[curve];
    if (options.mono) return curve == 0 ? "s (solid)" : "x (dashed)";
    return curve == 0 ? "black" : "red";
}

std::vector<double> ticksCovering(double lo, double hi, int most) {
    std::vector<double> ticks = niceTicks(lo, hi, most);
    const double step = niceStep(hi - lo, most);
    // For 0 to 70 with a step of 20 the ticks stop at 60, and 80 is added.
    const double last = std::ceil(hi / step - 1e-9) * step;
    if (ticks.empty() || ticks.back() < last - step * 1e-9) ticks.push_back(last);
    return ticks;
}

long penHeight(long count, std::optional<long> reset) {
    if (!reset || count <= 0) return count;
    // With a reset of 10, the tenth response stands at 10 and the eleventh at 1: the drop comes
    // with the response after the full height.
    return (count - 1) % *reset + 1;
}

std::vector<double> niceTicks(double lo, double hi, int most, double leastStep) {
    const double step = std::max(leastStep, niceStep(hi - lo, most));
    std::vector<double> ticks;
    const double first = std::ceil(lo / step - 1e-9) * step;
    // Each tick is computed from the first one, so rounding errors do not add up along the axis.
    for (double v = first; v <= hi + step * 1e-9; v = first + step * static_cast<double>(ticks.size())) {
        ticks.push_back(std::abs(v) < step * 1e-9 ? 0 : v);
        if (ticks.size() > 1000) break;
    }
    return ticks;
}

long countAxisTop(long largest, int most) {
    if (largest < 1) return 1;
    // Counts are whole, so the step is never below 1. A largest count of 23 with 5 ticks gives a
    // step of 10 and a top of 30.
    const double step = std::max(1.0, niceStep(static_cast<double>(largest), most));
    return static_cast<long>(std::ceil(static_cast<double>(largest) / step - 1e-9) * step);
}

std::string pauseLabel(long long lengthMs, bool open) {
    const long long ms = std::max(0LL, lengthMs);
    std::string text = open ? "at least " : "";
    char part[64];
    // Each limit lies where rounding would overflow the form: 9,950 ms would read 10.0 s and
    // becomes "10 s", and 59,500 ms becomes "1 min 00 s", not "60 s".
    if (ms < 9'950) {
        text += fractionText(ms, 1000, 1) + " s";
    } else if (ms < 59'500) {
        text += fractionText(ms, 1000, 0) + " s";
    } else if (ms < 3'599'500) {
        const long long s = (ms + 500) / 1000;
        std::snprintf(part, sizeof part, "%lld min %02lld s", s / 60, s % 60);
        text += part;
    } else {
        const long long m = (ms + 30'000) / 60'000;
        std::snprintf(part, sizeof part, "%lld h %02lld min", m / 60, m % 60);
        text += part;
    }
    return text;
}

std::string tickText(double value) {
    char text[48];
    // Six significant digits hide binary noise, so 0.30000000000000004 reads "0.3".
    std::snprintf(text, sizeof text, "%.6g", std::abs(value) < 1e-12 ? 0.0 : value);
    return text;
}

}  // namespace skv
