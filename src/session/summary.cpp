/*
 * Turns a parsed session log into one text report that ends in a CSV table of responses per bin.
 * One pass over the rows sorts responses and markers by curve and counts the pauses; a second pass
 * measures how long the pauses lasted. Rates and bins both rest on the last row's recording time,
 * so the record must hold at least one row.
 */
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

// Takes a copy, so sorting leaves the caller's order alone. The list must not be empty; an even
// count averages the middle two: 1, 2, 4, 9 gives 3.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Curve {
    const char* name;
    std::vector<double> responses;  // their recording times
    int markers = 0;
};

}  // namespace

std::string summarizeSession(const SessionRecord& record, double binSeconds) {
    Curve curves[2] = {{"black", {}, 0}, {"red", {}, 0}};
    int pauses = 0;
    double pausedSeconds = 0;
    const double total = record.rows.back().recordingS;
    for (const LogRow& row : record.rows) {
        // A row with another curve value gets no pointer and counts for neither curve.
        Curve* curve = row.curve == "black" ? &curves[0] : row.curve == "red" ? &curves[1] : nullptr;
        if (row.event == "response" && curve) curve->responses.push_back(row.recordingS);
        if (row.event == "marker" && curve) curve->markers += 1;
        // The pause every recording begins with is no pause of the observer's.
        if (row.event == "pause" && row.detail != "first pass") pauses += 1;
    }
    // Pause lengths are wall-clock time, from the rows' time of day.
    double pauseStart = -1;
    long long days = 0;
    double lastClock = record.rows.front().clock;
    for (const LogRow& row : record.rows) {
        // A drop of more than half a day means midnight was passed: a pause at 86390 and a resume
        // at 5 become 86390 and 86405, so 15 s.
        if (row.clock < lastClock - 43200) ++days;
        lastClock = row.clock;
        const double at = row.clock + days * 86400.0;
        if (row.event == "pause" && row.detail != "first pass") pauseStart = at;
        // An end row closes an open pause too; without either row the pause is counted but adds no
        // seconds.
        if ((row.event == "resume" || row.event == "end") && pauseStart >= 0) {
            pausedSeconds += at - pauseStart;
            pauseStart = -1;
        }
    }

    // Written as a negation so that NaN is refused along with zero and negatives; it must come
    // before the bin count sizes the vectors.
    if (!(binSeconds > 0) || total / binSeconds > maxBins) throw LogError("--bin is too small for this recording");
    std::string out = "recording time: " + fixed(total) + " s\n";
    if (record.ended()) out += "ended: " + record.rows.back().detail + "\n";
    else out += "ended: no end row (the recording was cut short)\n";
    for (const LogRow& row : record.rows) {
        if (row.event != "session_over") continue;
        const auto chart = startField(row, "chart");
        const auto failed = startField(row, "chart_failed");
        out += "session over: after " + startField(row, "minutes").value_or("?") + " min of recording, at " +
               fixed(row.recordingS) + " s" +
               (chart ? "; chart saved as " + *chart : failed ? "; chart not saved: " + *failed : std::string()) + "\n";
    }
    for (const Curve& c : curves) {
        const std::size_t n = c.responses.size();
        out += std::string(c.name) + ":\n";
        out += "  responses: " + std::to_string(n) + "\n";
        out += "  rate per minute: " + (total > 0 ? fixed(n * 60.0 / total) : std::string("-")) + "\n";
        std::vector<double> gaps;
        // Starting at 1 leaves no gaps for zero or one response.
        for (std::size_t i = 1; i < n; ++i) gaps.push_back(c.responses[i] - c.responses[i - 1]);
        out += "  inter-response times: count " + std::to_string(gaps.size());
        if (!gaps.empty()) {
            double sum = 0;
            for (double g : gaps) sum += g;
            out += ", mean " + fixed(sum / gaps.size()) + " s, median " + fixed(median(gaps)) + " s, minimum " +
                   fixed(*std::min_element(gaps.begin(), gaps.end())) + " s, maximum " +
                   fixed(*std::max_element(gaps.begin(), gaps.end())) + " s";
        }
        out += "\n  markers: " + std::to_string(c.markers) + "\n";
    }
    out += "pauses: " + std::to_string(pauses) + ", " + fixed(pausedSeconds) + " s in all\n";

    out += "\nbin_start_s,bin_end_s,black,red\n";
    // A part bin counts as a whole one: 150 s in 60 s bins makes 3, the last ending at 150. A
    // recording of 0 s still gets one row.
    const long bins = std::max(1L, static_cast<long>(std::ceil(total / binSeconds)));
    std::vector<long> counts[2] = {std::vector<long>(bins), std::vector<long>(bins)};
    // A response exactly at the end, such as 120 s with two 60 s bins, would index bin 2, so it is
    // held to the last.
    for (int k = 0; k < 2; ++k)
        for (double t : curves[k].responses) counts[k][std::min(bins - 1, static_cast<long>(t / binSeconds))] += 1;
    for (long b = 0; b < bins; ++b)
        out += fixed(b * binSeconds) + "," + fixed(std::min(total, (b + 1) * binSeconds)) + "," +
               std::to_string(counts[0][b]) + "," + std::to_string(counts[1][b]) + "\n";
    return out;
}

}  // namespace skv
