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

#include "host/screen.h"
#include "kit/pcx.h"
#include "kit/pcx_decode.h"
#include "kit/pcx_encode.h"

namespace {

void drawChart(skv::Screen& screen) {
    screen.fill(15);
    for (int x = 90; x <= 600; ++x) screen.setPixel(x, 392, 1);
    for (int x = 90; x <= 600; x += 17)
        for (int y = 393; y < 398; ++y) screen.setPixel(x, y, 1);
    std::mt19937 random(7);
    int black = 390, red = 390;
    for (int x = 90; x < 600; ++x) {
        const int blackStep = random() % 9 == 0 ? 4 : 0;
        const int redStep = random() % 13 == 0 ? 4 : 0;
        for (int s = 0; s <= blackStep; ++s) screen.setPixel(x, std::max(0, black - s), 0);
        for (int s = 0; s <= redStep; ++s) screen.setPixel(x, std::max(0, red - s), 12);
        black = std::max(0, black - blackStep);
        red = std::max(0, red - redStep);
    }
    // Count labels in the margin and the status line: glyph-like cells.
    for (int cell = 0; cell < 50; ++cell) {
        const int top = cell < 40 ? 400 : 40 + 30 * (cell - 40), left = cell < 40 ? cell * 8 : 8 * (cell % 4);
        for (int y = top + 3; y < top + 13; ++y) {
            const unsigned bits = random() & 0x7Eu;
            for (int i = 0; i < 8; ++i)
                if (bits & (0x80u >> i)) screen.setPixel(left + i, y, 0);
        }
    }
}

std::filesystem::path benchFile() {
    return std::filesystem::temp_directory_path() / ("skv-pcx-bench-" + std::to_string(::getpid()) + ".skv");
}

class NullOutput final : public skv::PcxOutput {
public:
    bool write(const std::uint8_t*, std::size_t size) override { return bytes += size, true; }
    bool writeLast(const std::uint8_t*, std::size_t size) override { return bytes += size, true; }
    std::size_t bytes = 0;
};

void BM_SaveChart(benchmark::State& state) {
    skv::Screen screen;
    drawChart(screen);
    const auto file = benchFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(skv::savePcxRegion(screen, file, 0, 0, 640, 415, 0, skv::KitDisplay::ready));
    state.counters["fileBytes"] = static_cast<double>(std::filesystem::file_size(file));
    std::filesystem::remove(file);
}
BENCHMARK(BM_SaveChart)->Unit(benchmark::kMicrosecond);

// The encoding alone, without the file system and its sync.
void BM_EncodeChart(benchmark::State& state) {
    skv::Screen screen;
    drawChart(screen);
    skv::PcxHeader header;
    header.xMax = 639;
    header.yMax = 415;
    header.bytesPerLine = 80;
    for (auto _ : state) {
        NullOutput output;
        benchmark::DoNotOptimize(skv::writePcxPicture(screen, header, output));
        benchmark::DoNotOptimize(output.bytes);
    }
}
BENCHMARK(BM_EncodeChart)->Unit(benchmark::kMicrosecond);

void BM_ShowChart(benchmark::State& state) {
    skv::Screen chart;
    drawChart(chart);
    const auto file = benchFile();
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
    drawChart(chart);
    const auto file = benchFile();
    skv::savePcxRegion(chart, file, 0, 0, 640, 415, 0, skv::KitDisplay::ready);
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(file);
    skv::Screen screen;
    for (auto _ : state) {
        skv::MemoryPcxInput input(bytes);
        benchmark::DoNotOptimize(skv::drawPcx(screen, input, 0, 0, skv::KitDisplay::ready));
    }
}
BENCHMARK(BM_DecodeChart)->Unit(benchmark::kMicrosecond);

}  // namespace
