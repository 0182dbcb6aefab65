#include "session/summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace skv {

namespace {

constexpr double maxBins = 1e6;

std::string fixed(double v, int places = 3) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", places, v);
    return text;
}

double median(std::vector<double>& v) {
    const std::size_t n = v.size();
    const auto mid = v.begin() + static_cast<std::ptrdiff_t>(n / 2);
    std::nth_element(v.begin(), mid, v.end());
    if (n % 2) return *mid;
    return (*std::max_element(v.begin(), mid) + *mid) / 2;
}

struct Curve {
    explicit Curve(const char* n) : name(n) {}
    const char* name;
    long responses = 0;
    double first = 0, last = 0;  // recording times of the first and last response
    std::vector<double> gaps;    // the inter-response times
    double minGap = 0, maxGap = 0;
    int markers = 0;
    std::vector<long> bins;      // responses per bin, as far as there were any

    void respond(double t, long bin) {
        if (responses++ == 0) {
            first = t;
        } else {
            const double gap = t - last;
            minGap = gaps.empty() ? gap : std::min(minGap, gap);
            maxGap = gaps.empty() ? gap : std::max(maxGap, gap);
            gaps.push_back(gap);
        }
        last = t;
        if (static_cast<std::size_t>(bin) >= bins.size()) bins.resize(static_cast<std::size_t>(bin) + 1);
        bins[static_cast<std::size_t>(bin)] += 1;
    }
};

void tooManyBins() { throw LogError("--bin is too small for this recording"); }

}  // namespace

std::string summarizeSession(LogReader& log, double binSeconds) {
    if (!(binSeconds > 0)) tooManyBins();
    Curve curves[2] = {Curve("black"), Curve("red")};
    int pauses = 0;
    long long pausedMs = 0, pauseStart = -1;
    const LogRow* last = &log.start();
    LogRow end;
    while (const LogRow* row = log.next()) {
        last = row;
        Curve* curve = row->curve == "black" ? &curves[0] : row->curve == "red" ? &curves[1] : nullptr;
        if (row->event == "response" && curve) {
            const double t = row->recordingS;
            if (t / binSeconds > maxBins) tooManyBins();
            curve->respond(t, static_cast<long>(t / binSeconds));
        }
        if (row->event == "marker" && curve) curve->markers += 1;
        // The pause every recording begins with is no pause of the observer's. Pause
        // lengths are session time, taken from the session clock.
        if (row->event == "pause" && row->detail != "first pass") {
            pauses += 1;
            pauseStart = log.sessionClockMs();
        }
        if ((row->event == "resume" || row->event == "end") && pauseStart >= 0) {
            pausedMs += log.sessionClockMs() - pauseStart;
            pauseStart = -1;
        }
        if (row->event == "end") end = *row;
    }
    const double total = last->recordingS;
    if (total / binSeconds > maxBins) tooManyBins();

    std::string out = "recording time: " + fixed(total) + " s\n";
    if (log.ended()) out += "ended: " + end.detail + "\n";
    else out += "ended: no end row (the recording was cut short)\n";
    for (Curve& c : curves) {
        const long n = c.responses;
        out += std::string(c.name) + ":\n";
        out += "  responses: " + std::to_string(n) + "\n";
        out += "  rate per minute: " + (total > 0 ? fixed(n * 60.0 / total) : std::string("-")) + "\n";
        out += "  inter-response times: count " + std::to_string(c.gaps.size());
        if (!c.gaps.empty()) {
            double sum = 0;
            for (double g : c.gaps) sum += g;
            out += ", mean " + fixed(sum / static_cast<double>(c.gaps.size())) + " s, median " + fixed(median(c.gaps)) +
                   " s, minimum " + fixed(c.minGap) + " s, maximum " + fixed(c.maxGap) + " s";
        }
        out += "\n  markers: " + std::to_string(c.markers) + "\n";
    }
    out += "pauses: " + std::to_string(pauses) + ", " + fixed(pausedMs / 1000.0) + " s in all\n";

    out += "\nbin_start_s,bin_end_s,black,red\n";
    const long bins = std::max(1L, static_cast<long>(std::ceil(total / binSeconds)));
    // A response at the very end of the last bin belongs to it.
    for (Curve& c : curves) {
        if (static_cast<long>(c.bins.size()) > bins) {
            c.bins[static_cast<std::size_t>(bins - 1)] += c.bins.back();
            c.bins.resize(static_cast<std::size_t>(bins));
        }
        c.bins.resize(static_cast<std::size_t>(bins));
    }
    for (long b = 0; b < bins; ++b)
        out += fixed(b * binSeconds) + "," + fixed(std::min(total, (b + 1) * binSeconds)) + "," +
               std::to_string(curves[0].bins[b]) + "," + std::to_string(curves[1].bins[b]) + "\n";
    return out;
}

}  // namespace skv
