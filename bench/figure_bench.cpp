// What the commands that hand a session on cost on a day's log: 24 hours of recording,
// 86,400 responses on each curve (one every 0.5 s, the curves taking turns), an hour a
// sweep. `plot` to PDF and `export --bids`, each whole: read, work, write, sync.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "log/log_row.h"
#include "session/commands.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

std::string isoTime(long long ms) {
    // From 2026-03-02 00:00:00.000+01:00; the day turns over at 24 h.
    const long long day = ms / 86'400'000, inDay = ms % 86'400'000;
    char text[40];
    std::snprintf(text, sizeof text, "2026-03-%02lldT%02lld:%02lld:%02lld.%03lld+01:00", 2 + day, inDay / 3'600'000,
                  inDay / 60'000 % 60, inDay / 1000 % 60, inDay % 1000);
    return text;
}

struct DayLog {
    fs::path dir = fs::temp_directory_path() / ("skv-figure-bench-" + std::to_string(::getpid()));
    fs::path log = dir / "day.csv";
    DayLog() {
        fs::create_directories(dir);
        std::ofstream out(log, std::ios::binary);
        out << logHeader << "\r\n";
        const long long startMs = 1000;  // a second into the day, the first Enter at 3 s
        LogRow row;
        auto put = [&](long long ms, double recordingS, const char* event, const char* detail) {
            row.time = isoTime(ms);
            row.recordingS = recordingS;
            row.event = event;
            row.detail = detail;
            row.clock = static_cast<double>(ms % 86'400'000) / 1000;
            out << formatLogRow(row);
        };
        put(startMs, 0, "start", "version=1.1.0;minutes_entered=60;minutes=60;y_step_entered=0;y_step=0;subject=rat 1");
        put(startMs + 1, 0, "pause", "first pass");
        put(startMs + 2000, 0, "resume", "enter");
        long counts[2] = {0, 0};
        for (long i = 1; i <= 2 * 86'400; ++i) {
            const double at = i * 0.5;
            const long long ms = startMs + 2000 + i * 500;
            if (i % 7200 == 0) {
                ++row.sweep;
                row.curve.clear();
                row.count.reset();
                put(ms, at, "sweep", "");
            }
            const int c = i % 2;
            row.curve = c ? "black" : "red";
            row.count = ++counts[c];
            put(ms, at, "response", c ? "s" : "x");
        }
        row.curve.clear();
        row.count.reset();
        put(startMs + 2000 + 86'400'000 + 1, 86'400, "end", "Esc");
    }
    ~DayLog() { fs::remove_all(dir); }
};

const DayLog& dayLog() {
    static const DayLog log;
    return log;
}

void plotDayAsPdf(benchmark::State& state) {
    const DayLog& day = dayLog();
    const std::string out = (day.dir / "day.pdf").string();
    for (auto _ : state)
        if (plotCommand({day.log.string(), "--out", out}) != 0) state.SkipWithError("plot failed");
}
BENCHMARK(plotDayAsPdf)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void exportDayAsBids(benchmark::State& state) {
    const DayLog& day = dayLog();
    static long run = 0;  // the benchmark calls this more than once
    std::streambuf* shown = std::cout.rdbuf(nullptr);  // the list of files written
    for (auto _ : state)
        if (exportCommand({day.log.string(), "--bids", (day.dir / "bids").string(), "--run", std::to_string(++run)}) != 0)
            state.SkipWithError("export failed");
    std::cout.rdbuf(shown);
}
BENCHMARK(exportDayAsBids)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
}  // namespace skv
