/*
 * Turns a short list of events into the text of a session log whose times, counts and pens agree
 * row by row. simpleLog merges response times into such a list and hands it to logText, which
 * writes the rows; runCaptured runs a command and returns its exit code with what it printed.
 */
#include "fixture_logs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace skv::test {

// One pass carries the running clock and counts from row to row, so events must come in time
// order.
std::string logText(const std::vector<Ev>& events, const std::string& minutes) {
    std::string text = "time,recording_s,sweep,event,curve,count,detail,clock,pen_x,prev_pen_x,black_y,red_y\r\n";
    std::vector<Ev> all = {{0, "start"}, {0.001, "pause"}};
    all.insert(all.end(), events.begin(), events.end());
    long long recordedMs = 0, resumedMs = -1;
    std::map<std::string, long> counts;
    for (const Ev& e : all) {
        const long long ms = std::llround(e.wall * 1000);
        if (e.event == "resume") resumedMs = ms;
        // Resumed at wall 1 s, a response at 3.5 s gets 0 + 3500 - 1000 = 2500 ms; while paused,
        // resumedMs is -1 and the time stands still.
        const long long rec = recordedMs + (resumedMs >= 0 ? ms - resumedMs : 0);
        if (e.event == "pause" || e.event == "session_over") recordedMs = rec, resumedMs = -1;
        const long long clockMs = 36'000'000 + ms;
        char row[256];
        std::string count, detail;
        // Only a response raises the count, and before the row is written: the first black one
        // shows count 1 and black_y 389.
        if (!e.curve.empty()) count = std::to_string(e.event == "response" ? ++counts[e.curve] : counts[e.curve]);
        if (e.event == "start")
            detail = "version=t;minutes_entered=" + minutes + ";minutes=" + minutes +
                     ";y_step_entered=0;y_step=0;time_of_day=10:00:00.00";
        else if (e.event == "pause") detail = e.wall < 0.01 ? "first pass" : "p";
        else if (e.event == "resume") detail = "enter";
        else if (e.event == "response") detail = e.curve == "black" ? "s" : "x";
        else if (e.event == "end") detail = "Esc";
        std::snprintf(row, sizeof row,
                      "2026-03-02T%02lld:%02lld:%02lld.%03lld+01:00,%lld.%03lld,1,%s,%s,%s,%s,%lld.%03lld,90,90,%ld,%ld\r\n",
                      clockMs / 3'600'000, clockMs / 60'000 % 60, clockMs / 1000 % 60, clockMs % 1000, rec / 1000,
                      rec % 1000, e.event.c_str(), e.curve.c_str(), count.c_str(), detail.c_str(), clockMs / 1000,
                      clockMs % 1000, 390 - counts["black"], 390 - counts["red"]);
        text += row;
    }
    return text;
}

std::string simpleLog(const std::vector<double>& black, const std::vector<double>& red, double end,
                      const std::string& minutes) {
    std::vector<Ev> events = {{1, "resume"}};
    std::vector<Ev> responses;
    for (double t : black) responses.push_back({1 + t, "response", "black"});
    for (double t : red) responses.push_back({1 + t, "response", "red"});
    // Stable, so at equal times black comes before red.
    std::stable_sort(responses.begin(), responses.end(), [](const Ev& a, const Ev& b) { return a.wall < b.wall; });
    events.insert(events.end(), responses.begin(), responses.end());
    events.push_back({1 + end, "end"});
    return logText(events, minutes);
}

// GoogleTest allows one capture per stream at a time, so the caller must have none open.
CommandOutput runCaptured(int (*command)(const std::vector<std::string>&), const std::vector<std::string>& args) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = command(args);
    std::string out = testing::internal::GetCapturedStdout();
    return {code, out, testing::internal::GetCapturedStderr()};
}

}  // namespace skv::test
