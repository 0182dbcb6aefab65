// What the commands that hand a session on cost on a day's log: 24 hours of recording,
// 86,400 responses on each curve (one every 0.5 s, the curves taking turns). `plot` to PDF
// and `export --bids`, each whole: read, work, write, sync.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "host/script/script_host.h"
#include "log/session_log.h"
#include "program/driver.h"
#include "readers/commands/commands.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

void quiet(const std::string&) {}

// Recorded by the program itself on the headless host, so it is a log as the program writes
// them: from 10:00 with hour-long sweeps, through midnight, with a 30-second pause an hour.
struct DayLog {
    fs::path dir = fs::temp_directory_path() / ("skv-figure-bench-" + std::to_string(::getpid()));
    fs::path log = dir / "day.csv";
    DayLog() {
        fs::create_directories(dir);
        std::string script = "clock 10:00:00.00\nkey enter\nkey space\ntype 60\nkey enter\ntype 0\nkey enter\n"
                             "wait 0.01\nkey enter\n";
        for (int hour = 0; hour < 24; ++hour) {
            for (int second = 0; second < 3600; ++second) script += "type s\nwait 0.5\ntype x\nwait 0.5\n";
            script += "type p\nwait 30\nkey enter\n";
        }
        script += "key esc\n";
        ScriptHost host(parseScript(script));
        LogOptions options;
        options.enabled = true;
        options.file = log;
        options.subject = "rat 1";
        options.version = "bench";
        SessionLog::setMessageSink(quiet);
        runProgram(host, options);
        SessionLog::setMessageSink(nullptr);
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
