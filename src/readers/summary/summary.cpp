#include "readers/summary/summary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <limits>
#include <optional>
#include <vector>

#include "host/system/shown_text.h"

namespace skv {

namespace {

constexpr double maxBins = 1e6;

std::string fixed(double v, int places = 3) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", places, v);
    return text;
}

// The inter-response times in whole milliseconds, as the log has them: four bytes each, in
// blocks that grow without copying; the rare one of 50 days or more apart.
class Gaps {
public:
    void add(long long ms) {
        if (ms <= std::numeric_limits<std::uint32_t>::max()) small_.push_back(static_cast<std::uint32_t>(ms));
        else huge_.push_back(ms);
    }
    std::size_t size() const { return small_.size() + huge_.size(); }

    // In milliseconds; every huge gap is longer than every small one.
    double median() {
        const std::size_t n = size();
        return n % 2 ? static_cast<double>(nth(n / 2)) : (static_cast<double>(nth(n / 2 - 1)) + nth(n / 2)) / 2;
    }

private:
    long long nth(std::size_t k) {
        if (k < small_.size()) {
            std::nth_element(small_.begin(), small_.begin() + static_cast<std::ptrdiff_t>(k), small_.end());
            return small_[k];
        }
        std::sort(huge_.begin(), huge_.end());
        return huge_[k - small_.size()];
    }

    std::deque<std::uint32_t> small_;
    std::vector<long long> huge_;
};

struct Curve {
    explicit Curve(const char* n) : name(n) {}
    const char* name;
    long responses = 0;
    long long first = 0, last = 0;  // recording times of the first and last response, ms
    long long minGap = 0, maxGap = 0;
    Gaps gaps;
    int markers = 0;
    std::vector<long> bins;  // responses per bin, as far as there were any

    void respond(long long ms, long bin) {
        if (responses++ == 0) {
            first = ms;
        } else {
            const long long gap = ms - last;
            minGap = gaps.size() == 0 ? gap : std::min(minGap, gap);
            maxGap = gaps.size() == 0 ? gap : std::max(maxGap, gap);
            gaps.add(gap);
        }
        last = ms;
        if (static_cast<std::size_t>(bin) >= bins.size()) bins.resize(static_cast<std::size_t>(bin) + 1);
        bins[static_cast<std::size_t>(bin)] += 1;
    }
};

void tooManyBins() { throw LogError("--bin is too small for this recording"); }

}  // namespace

std::string summarizeSession(LogReader& log, double binSeconds, SummaryPart part) {
    if (!(binSeconds > 0)) tooManyBins();
    Curve curves[2] = {Curve("black"), Curve("red")};
    int pauses = 0;
    long long pausedMs = 0, pauseStart = -1;
    const LogRow* last = &log.start();
    LogRow end;
    std::optional<LogRow> over;
    while (const LogRow* row = log.next()) {
        last = row;
        Curve* curve = row->curve == "black" ? &curves[0] : row->curve == "red" ? &curves[1] : nullptr;
        if (row->event == "response" && curve) {
            const double t = row->recordingS;
            if (t / binSeconds > maxBins) tooManyBins();
            curve->respond(std::llround(t * 1000), static_cast<long>(t / binSeconds));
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
        if (row->event == "session_over") over = *row;
    }
    const double total = last->recordingS;
    if (total / binSeconds > maxBins) tooManyBins();

    std::string out = "recording time: " + fixed(total) + " s\n";
    if (log.ended()) out += "ended: " + shownText(end.detail) + "\n";
    else out += "ended: no end row (the recording was cut short)\n";
    if (over) {
        const auto chart = startField(*over, "chart");
        const auto failed = startField(*over, "chart_failed");
        out += "session over: after " + shownText(startField(*over, "minutes").value_or("?")) + " min of recording, at " +
               fixed(over->recordingS) + " s" +
               (chart ? "; chart saved as " + shownText(*chart) : failed ? "; chart not saved: " + shownText(*failed) : std::string()) +
               "\n";
    }
    for (Curve& c : curves) {
        const long n = c.responses;
        out += std::string(c.name) + ":\n";
        out += "  responses: " + std::to_string(n) + "\n";
        out += "  rate per minute: " + (total > 0 ? fixed(n * 60.0 / total) : std::string("-")) + "\n";
        out += "  inter-response times: count " + std::to_string(c.gaps.size());
        if (c.gaps.size() > 0) {
            const auto count = static_cast<double>(c.gaps.size());
            out += ", mean " + fixed(static_cast<double>(c.last - c.first) / count / 1000) + " s, median " +
                   fixed(c.gaps.median() / 1000) + " s, minimum " + fixed(c.minGap / 1000.0) + " s, maximum " +
                   fixed(c.maxGap / 1000.0) + " s";
        }
        out += "\n  markers: " + std::to_string(c.markers) + "\n";
    }
    out += "pauses: " + std::to_string(pauses) + ", " + fixed(pausedMs / 1000.0) + " s in all\n";

    if (part == SummaryPart::binTable) out.clear();
    else out += "\n";
    out += "bin_start_s,bin_end_s,black,red\n";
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
