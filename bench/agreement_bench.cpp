// What `skalventor agree` costs on two 24-hour logs of 86,400 responses a curve: both
// logs read from disk, the responses taken out and aligned, the eight measures of both
// curves worked out and the table written. The goal is under 0.5 s.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "log/log_row.h"
#include "readers/agreement/agreement_report.h"

namespace skv {
namespace {

constexpr int secondsPerDay = 86'400;

// A day of recording with one response a second on each curve; `jitterMs` moves every
// seventh black one, so the two observers differ a little.
std::string dayLog(int jitterMs) {
    std::string text = std::string(logHeader) + "\r\n";
    long black = 0, red = 0;
    auto row = [&](long long ms, const char* event, const char* curve, long count, const char* detail) {
        LogRow r;
        const long long day = ms / 86'400'000, msOfDay = ms % 86'400'000;
        char time[48];
        std::snprintf(time, sizeof time, "2026-03-%02lldT%02lld:%02lld:%02lld.%03lld+01:00", 2 + day, msOfDay / 3'600'000,
                      msOfDay / 60'000 % 60, msOfDay / 1000 % 60, msOfDay % 1000);
        r.time = time;
        r.recordingS = std::max(0LL, ms - 2) / 1000.0;
        r.sessionMs = ms;
        r.event = event;
        r.curve = curve;
        if (count > 0) r.count = count;
        r.detail = detail;
        r.clock = msOfDay / 1000.0;
        // Y step 0: each response lifts its pen one pixel.
        if (std::string_view(curve) == "black") black = count;
        if (std::string_view(curve) == "red") red = count;
        r.blackY = 390 - black;
        r.redY = 390 - red;
        text += formatLogRow(r);
    };
    row(0, "start", "", 0, "version=bench;minutes_entered=60;minutes=60;y_step_entered=0;y_step=0;time_of_day=00:00:00.00");
    row(1, "pause", "", 0, "first pass");
    row(2, "resume", "", 0, "enter");
    for (int k = 0; k < secondsPerDay; ++k) {
        const long long at = k * 1000LL + 300 + (k % 7 == 0 ? jitterMs : 0);
        row(at, "response", "black", k + 1, "s");
        row(k * 1000LL + 700, "response", "red", k + 1, "x");
    }
    row(secondsPerDay * 1000LL + 2, "end", "", 0, "Esc");
    return text;
}

void agreeOnTwoDays(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("skv-agree-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::array<std::string, 2> names = {(dir / "a.csv").string(), (dir / "b.csv").string()};
    std::ofstream(names[0], std::ios::binary) << dayLog(0);
    std::ofstream(names[1], std::ios::binary) << dayLog(350);
    std::size_t bytes = 0;
    for (auto _ : state) {
        LogReader a(names[0]), b(names[1]);
        std::array<ObserverLog, 2> logs = {observerLog(a), observerLog(b)};
        const AgreementRun run = agreementRun(names, std::move(logs), Alignment::recording, 10'000, 1'000);
        std::ostringstream out;
        writeAgreementTable(out, run, false);
        const std::string table = out.str();
        bytes += table.size();
        benchmark::DoNotOptimize(table.data());
    }
    state.counters["responses_per_curve"] = secondsPerDay;
    benchmark::DoNotOptimize(bytes);
    std::filesystem::remove_all(dir);
}
BENCHMARK(agreeOnTwoDays)->Unit(benchmark::kMillisecond);

// The part of it that is reading the two logs.
void readTwoDays(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("skv-agree-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string name = (dir / "a.csv").string();
    std::ofstream(name, std::ios::binary) << dayLog(0);
    for (auto _ : state) {
        std::size_t rows = 0;
        for (int i = 0; i < 2; ++i) {
            LogReader log(name);
            while (log.next()) ++rows;
        }
        benchmark::DoNotOptimize(rows);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(readTwoDays)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skv
