/*
 * Streams a log's timeline once, gathers figures per curve, and builds the whole summary as one
 * string. Each response goes to its Curve with its bin and the pause count so far, from which the
 * curve keeps gaps, extremes and bin counts. The length of the recording is known only after the
 * last row, so rates, the number of bins and the final fitting of the bin tables come after the
 * loop.
 */
#include "readers/summary/summary.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "host/system/shown_text.h"
#include "readers/summary/median_counts.h"
#include "readers/summary/summary_header.h"
#include "readers/timeline/bins.h"
#include "readers/timeline/decimal_text.h"
#include "readers/timeline/timeline.h"

namespace skv {

namespace {

constexpr long long maxBins = 1'000'000;

struct Curve {
    explicit Curve(const char* n) : name(n) {}
    const char* name;
    long long responses = 0;
    long long first = 0, last = 0;  // recording times of the first and last response, ms
    long long minGap = 0, maxGap = 0;
    MedianCounts gaps;
    // Of the gaps between two responses with a pause between them, and the others.
    long long acrossPause = 0, longestAcross = 0, longestWithin = 0;
    long long pausesAtLast = 0;
    int markers = 0;
    std::vector<long long> bins;  // responses per bin, as far as there were any

    // `pauses`: the observer's pauses so far. Recording time stands still while paused, so
    // a gap across a pause is already without it.
    void respond(long long ms, long long bin, long long pauses) {
        if (responses++ == 0) {
            first = ms;
        } else {
            const long long gap = ms - last;
            // Tested before the gap is added, so the first gap sets both extremes instead of being
            // compared with their initial 0.
            minGap = gaps.size() == 0 ? gap : std::min(minGap, gap);
            maxGap = gaps.size() == 0 ? gap : std::max(maxGap, gap);
            gaps.add(gap);
            // The pause count has risen since this curve's last response, so at least one pause
            // lies between the two.
            if (pauses > pausesAtLast) {
                ++acrossPause;
                longestAcross = std::max(longestAcross, gap);
            } else {
                longestWithin = std::max(longestWithin, gap);
            }
        }
        last = ms;
        pausesAtLast = pauses;
        // The table grows just as far as the latest response; summarizeSession pads it to full
        // length later.
        if (static_cast<std::size_t>(bin) >= bins.size()) bins.resize(static_cast<std::size_t>(bin) + 1);
        bins[static_cast<std::size_t>(bin)] += 1;
    }

    std::string gapFigures() const {
        const auto count = static_cast<long long>(gaps.size());
        // The gaps add up to last - first, so no sum is kept. Responses at 1000, 1400 and 2400 ms
        // give 1400 / (2 * 1000) = 0.700 s. The median is held doubled in milliseconds, hence the
        // divisor 2000. There must be at least one gap.
        return ", mean " + fractionText(last - first, count * 1000, 3) + " s, median " +
               fractionText(gaps.twiceMedian(), 2000, 3) + " s, minimum " + secondsFixed(minGap) + " s, maximum " +
               secondsFixed(maxGap) + " s";
    }

    std::string pauseSplit() const {
        // With every gap across a pause there is no longest one within, and a dash is printed
        // instead of 0.
        const long long within = static_cast<long long>(gaps.size()) - acrossPause;
        return "  longest inter-response time without a pause between: " +
               (within > 0 ? secondsFixed(longestWithin) + " s" : std::string("-")) + "; across a pause: " +
               std::to_string(acrossPause) + (acrossPause > 0 ? ", the longest " + secondsFixed(longestAcross) + " s" : "") +
               "\n";
    }
};

[[noreturn]] void tooManyBins() { throw LogError("--bin is too small for this recording"); }

std::string overLine(const LogRow& over) {
    const auto chart = startField(over, "chart");
    const auto failed = startField(over, "chart_failed");
    return "session over: after " + shownText(startField(over, "minutes").value_or("?")) + " min of recording, at " +
           secondsFixed(recordingMsOf(over)) + " s" +
           (chart ? "; chart saved as " + shownText(*chart) : failed ? "; chart not saved: " + shownText(*failed) : std::string()) +
           "\n";
}

constexpr const char* key =
    "key: times are recording time, pauses left out; an inter-response time across a pause is the recording\n"
    "  time between its two responses, without the pause, and is counted in the figures above\n";

}  // namespace

std::string summarizeSession(LogReader& log, long long binMs, SummaryPart part, std::string_view logName) {
    // Bins divides by the width, so a width under 1 is refused before one is made.
    if (binMs < 1) tooManyBins();
    const Bins bins(binMs);
    Curve curves[2] = {Curve("black"), Curve("red")};
    Timeline timeline(log);
    std::string endCause;
    std::optional<LogRow> over;
    while (const TimedRow* t = timeline.next()) {
        // A response and a marker always name their curve.
        switch (t->event) {
            case LogEvent::response: {
                const long long bin = bins.indexOf(t->recordingMs);
                // Checked before respond, which would otherwise size its table to whatever bin the
                // time falls in.
                if (bin > maxBins) tooManyBins();
                curves[curveIndex(t->curve)].respond(t->recordingMs, bin, timeline.pauses());
                break;
            }
            case LogEvent::marker: curves[curveIndex(t->curve)].markers += 1; break;
            case LogEvent::end: endCause = t->row->detail; break;
            // The row is copied because its fields are printed after the loop has moved on.
            case LogEvent::sessionOver: over = *t->row; break;
            default: break;
        }
    }
    const long long totalMs = timeline.last().recordingMs;
    // An empty recording still gets one row in the table, from 0 to 0.
    const long long binCount = std::max(1LL, bins.countTo(totalMs));
    // A long stretch without responses passes the check in the loop, so the full length is checked
    // too.
    if (binCount > maxBins) tooManyBins();

    std::string out = summaryHeader(logName, timeline, endCause) + "recording time: " + secondsFixed(totalMs) + " s\n";
    if (over) out += overLine(*over);
    for (Curve& c : curves) {
        const long long n = c.responses;
        out += std::string(c.name) + ":\n";
        out += "  responses: " + std::to_string(n) + "\n";
        out += "  rate per minute: " + (totalMs > 0 ? fractionText(n * 60'000, totalMs, 3) : std::string("-")) + "\n";
        out += "  inter-response times: count " + std::to_string(c.gaps.size());
        if (c.gaps.size() > 0) out += c.gapFigures();
        out += "\n";
        if (c.gaps.size() > 0) out += c.pauseSplit();
        out += "  markers: " + std::to_string(c.markers) + "\n";
    }
    out += "pauses: " + std::to_string(timeline.pauses()) + ", " +
           pauseLengthText(timeline.pausedMs(), timeline.openPause().has_value(), " in all") + "\n" + key;

    // The table alone is wanted, so the figures built so far are discarded.
    if (part == SummaryPart::binTable) out.clear();
    else out += "\n";
    out += "bin_start_s,bin_end_s,black,red\n";
    // A response at the very end of the last bin belongs to it.
    for (Curve& c : curves) {
        // With 60 000 ms bins and a recording of 120 000 ms there are 2 bins, but a response at
        // 120 000 was counted in a third, index 2. Its count moves to index 1 and the extra bin is
        // cut.
        if (static_cast<long long>(c.bins.size()) > binCount) {
            c.bins[static_cast<std::size_t>(binCount - 1)] += c.bins.back();
            c.bins.resize(static_cast<std::size_t>(binCount));
        }
        // Pads with zeros, so both curves can be indexed up to binCount below.
        c.bins.resize(static_cast<std::size_t>(binCount));
    }
    for (long long b = 0; b < binCount; ++b)
        out += secondsFixed(bins.startOf(b)) + "," + secondsFixed(bins.endOf(b, totalMs)) + "," +
               std::to_string(curves[0].bins[b]) + "," + std::to_string(curves[1].bins[b]) + "\n";
    return out;
}

}  // namespace skv
