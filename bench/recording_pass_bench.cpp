// One recording pass: clock, key poll, status line, two segments, on the script host.
#include <benchmark/benchmark.h>

#include "host/script/script_host.h"
#include "program/driver.h"
#include "state/program_state.h"
#include "recorder/chart_scale.h"
#include "recorder/recording_loop.h"
#include "recorder/recording_pacing.h"

namespace skv {
namespace {

void recordingPassCost(benchmark::State& state) {
    ScriptHost host(parseScript("wait 10000000\n"));
    ProgramState p(host);
    p.console.setScreenMode(ScreenMode::mode640x480);
    p.kit.selectDisplay(7);
    p.kit.kitSetBackColor(15);
    p.kit.kitSelectFont(6, 0);
    p.kit.kitClearScreen(255, 2);
    p.chart.sweepMinutes = maxSweepMinutes;  // no sweep end while measuring
    drawChartScale(p);
    startRecording(p);
    p.recorder.firstPassDone = true;
    p.recorder.clockBase = p.keyboard.readClock();
    RecordingPacing pacing;
    for (auto _ : state) benchmark::DoNotOptimize(recordingPass(p, pacing));
}
BENCHMARK(recordingPassCost);

// A recorded minute of virtual time with a response every half second, as a headless run
// plays it: the counter is how many times faster than real time that goes.
void recordedMinute(benchmark::State& state) {
    std::string script = "wait 0.01\nkey enter\nwait 0.01\nkey enter\nwait 0.01\n";
    for (int i = 0; i < 120; ++i) script += (i % 2 ? "type x\n" : "type s\n") + std::string("wait 0.5\n");
    const Script parsed = parseScript(script);
    long long virtualMs = 0;
    for (auto _ : state) {
        ScriptHost host(parsed);
        runProgram(host);
        virtualMs += host.elapsedMs();
    }
    state.counters["timesRealTime"] =
        benchmark::Counter(static_cast<double>(virtualMs) / 1000, benchmark::Counter::kIsRate);
}
BENCHMARK(recordedMinute)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skv
