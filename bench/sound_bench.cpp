// The sound paths that run all the time: the audio callback's render, the response
// click inside the recording loop, and parsing a cue.
#include <benchmark/benchmark.h>

#include <vector>

#include "console/note_string.h"
#include "host/devices/speaker_model.h"

namespace skv {
namespace {

// One SDL audio buffer (512 frames at 48 kHz, about 10.7 ms) while a tone plays and the
// player ticks; must be far below the buffer's own length.
void renderBuffer(benchmark::State& state) {
    SpeakerModel speaker;
    int ticks = 0;
    speaker.setPlayerTick([&] { ++ticks; });
    speaker.writeChannel2Divisor(854);
    speaker.writePort61(3);
    std::vector<std::int16_t> out(512);
    for (auto _ : state) {
        speaker.render(out.data(), out.size(), 48000);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(renderBuffer);

// The click's four port writes, as the recording loop makes them for every response.
void clickWrites(benchmark::State& state) {
    SpeakerModel speaker;
    for (auto _ : state) {
        speaker.writePort61(255);
        speaker.writePort61(speaker.readPort61() | 3);
        speaker.writePort61(speaker.readPort61() & ~3);
        speaker.writePort61(0);
    }
}
BENCHMARK(clickWrites);

void parseScaleCue(benchmark::State& state) {
    NoteState notes;
    for (auto _ : state) benchmark::DoNotOptimize(parseNoteString("l23 abcdefg", notes));
}
BENCHMARK(parseScaleCue);

}  // namespace
}  // namespace skv
