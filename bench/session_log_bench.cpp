// What logging costs the program's thread per event: the row formatted and handed to the
// file with one write(), the sync thread only nudged. On a real file in the temporary
// directory, and on /dev/null for the cost without the file system.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "host/script/script_host.h"
#include "log/session_log.h"

namespace skv {
namespace {

LogRow sampleRow() {
    LogRow row;
    row.event = "response";
    row.curve = "black";
    row.count = 123;
    row.detail = "s";
    row.penX = 345;
    row.prevPenX = 344;
    row.blackY = 266;
    row.redY = 301;
    return row;
}

void quiet(const std::string&) {}

void eventOnTheProgramThread(benchmark::State& state) {
    SessionLog::setMessageSink(quiet);
    const auto file = std::filesystem::temp_directory_path() / ("skv-bench-" + std::to_string(getpid()) + ".csv");
    ScriptHost host(parseScript(""));
    WindowTitle title(host);
    LogOptions options;
    options.enabled = true;
    options.file = file;
    {
        SessionLog log(title, options);
        long long ms = 0;
        log.start(host.sessionStart(), ms);
        const LogRow row = sampleRow();
        for (auto _ : state) log.record(row, ++ms, false);
    }
    std::filesystem::remove(file);
    SessionLog::setMessageSink(nullptr);
}
BENCHMARK(eventOnTheProgramThread);

void rowFormatting(benchmark::State& state) {
    const LogRow row = sampleRow();
    for (auto _ : state) benchmark::DoNotOptimize(formatLogRow(row));
}
BENCHMARK(rowFormatting);

}  // namespace
}  // namespace skv
