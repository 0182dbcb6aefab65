// Drives the SDL host the way the program's loops do, to measure it: idle cost, first
// frame, memory, key latency, and a test pattern to look at. Not part of the build; see
// build.sh beside it.
//
//   host_probe idle HINT_SECONDS RUN_SECONDS   passes rewriting a status line
//   host_probe pattern 350|480 RUN_SECONDS     a test pattern to take a picture of
//   host_probe growing 350|480 RUN_SECONDS     the same pattern drawn a few rows a frame
//   host_probe keys HINT_SECONDS RUN_SECONDS   prints each key with its timings
//   host_probe burst STALL_SECONDS RUN_SECONDS stalls without passes, then one key a pass
//   host_probe busy HINT_SECONDS RUN_SECONDS   a pixel changes on every pass (frames at full rate)
//   host_probe full HINT_SECONDS RUN_SECONDS   the whole screen changes on every pass
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/window/sdl_host.h"
#include "host/devices/speaker_model.h"

namespace {

using Clock = std::chrono::steady_clock;

double monotonicSeconds() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long peakRssKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The status line's clock: a strip whose colour changes once a second, rewritten every pass.
void drawStatus(skv::Screen& screen, int second) {
    const std::uint8_t color = static_cast<std::uint8_t>(1 + second % 15);
    for (int y = 400; y < 416; ++y)
        for (int x = 0; x < 640; ++x) screen.setPixel(x, y, (x / 8) % 2 ? color : 15);
}

void drawPattern(skv::Screen& screen, int height) {
    screen.setHeight(height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 640; ++x) {
            std::uint8_t c = static_cast<std::uint8_t>((x / 40) % 16);
            if (x == 0 || y == 0 || x == 639 || y == height - 1) c = 15;      // frame
            else if ((x + y) % 64 == 0 || (x - y + 4096) % 64 == 0) c = 15;   // diagonals
            else if (y >= height / 2 - 1 && y <= height / 2) c = 0;           // centre line
            screen.setPixel(x, y, c);
        }
}

std::string hex(const std::string& bytes) {
    std::string out;
    char buf[4];
    for (unsigned char b : bytes) {
        std::snprintf(buf, sizeof buf, "%02x ", b);
        out += buf;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: host_probe idle|pattern|keys|burst ARG SECONDS\n");
        return 2;
    }
    const std::string mode = argv[1];
    const double arg = std::atof(argv[2]);
    const double runSeconds = std::atof(argv[3]);
    // PROBE_MUTE and PROBE_FULLSCREEN set the host options.
    const bool mute = std::getenv("PROBE_MUTE") != nullptr;

    const double startMono = monotonicSeconds();
    std::unique_ptr<skv::Host> host;
    try {
        host = skv::makeSdlHost({mute, std::getenv("PROBE_FULLSCREEN") != nullptr});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const auto created = Clock::now();
    std::printf("first_frame_mono %.6f host_ready_ms %.1f\n", monotonicSeconds(), (monotonicSeconds() - startMono) * 1e3);
    std::fflush(stdout);

    const auto start = Clock::now();
    const double cpuStart = cpuSeconds();
    long passes = 0;
    long frames = 0;
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };

    if (mode == "pattern") drawPattern(host->screen(), static_cast<int>(arg));
    if (mode == "growing") {
        // Partial frames must add up to the same picture as one full frame.
        skv::Screen whole;
        drawPattern(whole, static_cast<int>(arg));
        host->screen().setHeight(whole.height());
        for (int top = 0; top < whole.height(); top += 7) {
            for (int y = top; y < std::min(top + 7, whole.height()); ++y)
                for (int x = 0; x < 640; ++x) host->screen().setPixel(x, y, whole.pixel(x, y));
            host->pass(skv::NextPass::animation());
        }
    }
    if (mode == "burst") {
        host->pass(skv::NextPass::now());
        struct timespec stall{static_cast<time_t>(arg), static_cast<long>((arg - static_cast<long>(arg)) * 1e9)};
        nanosleep(&stall, nullptr);
        std::string got;
        long keys = 0;
        while (elapsed() < runSeconds && host->endRequest() == skv::EndRequest::none) {
            host->pass(skv::NextPass::now());
            ++passes;
            if (auto key = host->takeKey()) {
                got += key->bytes;
                ++keys;
                std::printf("pass %ld key %s\n", passes, hex(key->bytes).c_str());
            }
        }
        std::printf("burst keys %ld text \"%s\"\n", keys, got.c_str());
        return 0;
    }

    const double hint = mode == "pattern" || mode == "growing" ? 0.5 : arg;
    while (elapsed() < runSeconds && host->endRequest() == skv::EndRequest::none && !host->inputEnded()) {
        if (mode == "idle") drawStatus(host->screen(), static_cast<int>(elapsed()));
        if (mode == "busy")  // a fresh pixel every pass, never a value already shown there
            host->screen().setPixel(static_cast<int>(passes % 640), static_cast<int>(100 + passes / 640 % 300),
                                    static_cast<std::uint8_t>(1 + passes / 192000 % 15));
        if (mode == "full") host->screen().fill(static_cast<std::uint8_t>(passes % 16));
        host->pass(hint > 0.001 ? skv::NextPass::key() : skv::NextPass::now());
        ++passes;
        if (!host->screen().isDirty()) ++frames;  // the change went out
        if (mode == "keys") {
            while (auto key = host->takeKey()) {
                const double takenMono = monotonicSeconds();
                const auto arrival = skv::lastKeyArrival(*host);
                const double hostUs =
                    arrival ? std::chrono::duration<double, std::micro>(Clock::now() - *arrival).count() : -1;
                std::printf("key %s%s taken_mono %.6f host_latency_us %.0f\n", hex(key->bytes).c_str(),
                            key->ctrlBreak ? "ctrl-break " : "", takenMono, hostUs);
                std::fflush(stdout);
            }
        }
    }
    const double seconds = elapsed();
    const double cpu = cpuSeconds() - cpuStart;
    // The speaker's clock runs from the host's creation, a moment before `start`.
    const double audioSeconds = std::chrono::duration<double>(Clock::now() - created).count();
    std::printf("audio frames %llu expected %.0f ratio %.5f\n",
                static_cast<unsigned long long>(host->speaker().framesRendered()), 48000 * audioSeconds,
                host->speaker().framesRendered() / (48000 * audioSeconds));
    std::printf("frames %ld frames_per_s %.1f\n", frames, frames / seconds);
    std::printf("mode %s hint %.4f seconds %.2f passes %ld passes_per_s %.1f cpu_s %.3f cpu_pct %.2f peak_rss_mib %.1f "
                "close %d ended %d\n",
                mode.c_str(), hint, seconds, passes, passes / seconds, cpu, 100 * cpu / seconds, peakRssKiB() / 1024.0,
                host->endRequest() != skv::EndRequest::none, host->inputEnded());
    return 0;
}
