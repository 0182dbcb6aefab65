// The screenshot's PNG: encoding the recording's screen (plain areas, the usual case) and
// a screen of noise (the encoder's worst case: nearly no repeats to find).
#include <benchmark/benchmark.h>

#include <random>

#include "host/script/png_writer.h"
#include "sample_chart.h"

namespace skv {
namespace {

void BM_EncodeChartPng(benchmark::State& state) {
    Screen screen;
    test::drawSampleChart(screen);
    std::size_t bytes = 0;
    for (auto _ : state) bytes = encodeScreenPng(screen).size();
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeChartPng)->Unit(benchmark::kMillisecond);

void BM_EncodeNoisePng(benchmark::State& state) {
    Screen screen;
    std::mt19937 random(3);
    for (int y = 0; y < screenMaxHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) screen.setPixel(x, y, static_cast<std::uint8_t>(random() & 15));
    std::size_t bytes = 0;
    for (auto _ : state) bytes = encodeScreenPng(screen).size();
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeNoisePng)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skv
