// Saving and showing the chart as the save dialog does: the 640 x 416 region, white with
// two stepped curves, a time scale and a line of text. Both must stay well under 2 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "host/devices/screen.h"
#include "kit/pcx.h"
#include "sample_chart.h"
#include "kit/pcx_decode.h"
#include "kit/pcx_encode.h"

namespace {

// The process id keeps two runs started at once from sharing a file. Within one process every call
// gives the same path, so each benchmark that uses it removes the file before it returns.
std::filesystem::path benchFile() {
    return std::filesystem::temp_directory_path() / ("skv-pcx-bench-" + std::to_string(::getpid()) + ".skv");
}

// Takes every block, counts its size and returns true, so the encoder is timed without any storage
// behind it.
class NullOutput final : public skv::PcxOutput {
public:
    bool write(const std::uint8_t*, std::size_t size) override { return bytes += size, true; }
    bool writeLast(const std::uint8_t*, std::size_t size) override { return bytes += size, true; }
    std::size_t bytes = 0;
};

void BM_SaveChart(benchmark::State& state) {
    skv::Screen screen;
    skv::test::drawSampleChart(screen);
    const auto file = benchFile();
    // Every pass saves to the same path, so from the second pass on the file already exists.
    for (auto _ : state)
        benchmark::DoNotOptimize(skv::savePcxRegion(screen, file, 0, 0, 640, 415, 0, skv::KitDisplay::ready));
    // Must come before the remove: file_size throws when the file is missing.
    state.counters["fileBytes"] = static_cast<double>(std::filesystem::file_size(file));
    std::filesystem::remove(file);
}
BENCHMARK(BM_SaveChart)->Unit(benchmark::kMicrosecond);

// The encoding alone, without the file system and its sync.
void BM_EncodeChart(benchmark::State& state) {
    skv::Screen screen;
    skv::test::drawSampleChart(screen);
    skv::PcxHeader header;
    // The maxima are inclusive: columns 0 to 639 make 640 pixels, rows 0 to 415 make 416. At one
    // bit a pixel, 640 / 8 = 80 bytes a line.
    header.xMax = 639;
    header.yMax = 415;
    header.bytesPerLine = 80;
    for (auto _ : state) {
        // Made anew in each pass, so the count is of one picture and not a running sum.
        NullOutput output;
        benchmark::DoNotOptimize(skv::writePcxPicture(screen, header, output));
        benchmark::DoNotOptimize(output.bytes);
    }
}
BENCHMARK(BM_EncodeChart)->Unit(benchmark::kMicrosecond);

void BM_ShowChart(benchmark::State& state) {
    skv::Screen chart;
    skv::test::drawSampleChart(chart);
    const auto file = benchFile();
    // Saved once before the loop, so only reading and drawing are timed.
    skv::savePcxRegion(chart, file, 0, 0, 640, 415, 0, skv::KitDisplay::ready);
    skv::Screen screen;
    for (auto _ : state) {
        state.PauseTiming();
        screen.fill(3);  // every pixel of the region really changes
        state.ResumeTiming();
        benchmark::DoNotOptimize(skv::showPcxFile(screen, file, 0, 0, 0, skv::KitDisplay::ready));
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_ShowChart)->Unit(benchmark::kMicrosecond);

// Decoding alone, from memory.
void BM_DecodeChart(benchmark::State& state) {
    skv::Screen chart;
    skv::test::drawSampleChart(chart);
    const auto file = benchFile();
    skv::savePcxRegion(chart, file, 0, 0, 640, 415, 0, skv::KitDisplay::ready);
    std::ifstream in(file, std::ios::binary);
    // The braces matter: with parentheses this line would declare a function.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The bytes are in memory by now, so the loop needs no file.
    std::filesystem::remove(file);
    // Not repainted between passes, unlike in BM_ShowChart: from the second pass on the same
    // picture is drawn over itself.
    skv::Screen screen;
    for (auto _ : state) {
        skv::MemoryPcxInput input(bytes);
        benchmark::DoNotOptimize(skv::drawPcx(screen, input, 0, 0, skv::KitDisplay::ready));
    }
}
BENCHMARK(BM_DecodeChart)->Unit(benchmark::kMicrosecond);

}  // namespace
