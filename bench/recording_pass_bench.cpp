// The recording as a headless run plays it: one pass, and a minute with a response every
// half second. Each checks that it measured what its name says, and fails otherwise.
#include <benchmark/benchmark.h>

#include "host/script/script_host.h"
#include "program/driver.h"
#include "recorder/recording_loop.h"
#include "recorder/run_settings.h"
#include "recorder/recording_pacing.h"
#include "screen_reader.h"
#include "state/program_state.h"

namespace skv {
namespace {

// One idle pass of 1 ms: clock, key poll, status line, two segments.
void recordingPassCost(benchmark::State& state) {
    ScriptHost host(parseScript("wait 10000000\n"), std::nullopt, ScriptPacing::everyPass);
    ProgramState p(host);
    p.console.setScreenMode(ScreenMode::mode640x480);
    p.chart.sweepMinutes = maxSweepMinutes;  // no sweep end while measuring
    buildChart(p);
    p.recorder.firstPassDone = true;
    p.recorder.clockBase = p.keyboard.readClock();
    p.recorder.entryReading = p.recorder.lastReading = p.keyboard.readHundredths();
    RecordingPacing pacing;
    long long passes = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(recordingPass(p, pacing));
        ++passes;
    }
    if (host.elapsedMs() != passes) state.SkipWithError("the passes were not 1 ms each");
}
BENCHMARK(recordingPassCost);

// A recorded minute of virtual time with a response every half second on alternating
// curves, from the program's start: the counter is how many times faster than real time.
void recordedMinute(benchmark::State& state) {
    std::string script = "key enter\nkey space\ntype 1\nkey enter\ntype 0\nkey enter\nwait 0.01\nkey enter\n";
    for (int i = 0; i < 120; ++i) script += (i % 2 ? "type x\n" : "type s\n") + std::string("wait 0.5\n");
    script += "wait 0.5\n";  // past the minute's roll
    const Script parsed = parseScript(script);
    long long virtualMs = 0;
    std::string status;
    for (auto _ : state) {
        ScriptHost host(parsed);
        runProgram(host);
        virtualMs += host.elapsedMs();
        status = test::rowText(host.screen(), 26, 16, 1, 46);
    }
    if (status.rfind("Min = 1 ", 0) != 0 || status.find("Responser: s = 60 x = 60") == std::string::npos)
        state.SkipWithError(("the run did not record the minute: " + status).c_str());
    state.counters["timesRealTime"] =
        benchmark::Counter(static_cast<double>(virtualMs) / 1000, benchmark::Counter::kIsRate);
}
BENCHMARK(recordedMinute)->Unit(benchmark::kMillisecond);

// A minute paused, from the program's start: the pause line changes in every pass, so no
// pass can be skipped, and skipping (argument 0) must cost no more than stepping (1).
void pausedMinute(benchmark::State& state) {
    const ScriptPacing pacing = state.range(0) == 0 ? ScriptPacing::skipQuiet : ScriptPacing::everyPass;
    const Script parsed = parseScript("key enter\nkey space\ntype 1\nkey enter\nkey enter\nwait 60\nkey esc\n");
    long long virtualMs = 0, passes = 0;
    for (auto _ : state) {
        ScriptHost host(parsed, std::nullopt, pacing);
        runProgram(host);
        virtualMs += host.elapsedMs();
        passes = host.passes();
    }
    if (passes < 60'000) state.SkipWithError("the pause did not last its minute pass by pass");
    state.SetLabel(pacing == ScriptPacing::skipQuiet ? "skipping quiet passes" : "every pass");
    state.counters["timesRealTime"] =
        benchmark::Counter(static_cast<double>(virtualMs) / 1000, benchmark::Counter::kIsRate);
}
BENCHMARK(pausedMinute)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skv
