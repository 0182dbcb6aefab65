// Refused keys as the observer hears them: the program run on the script host with its
// WAV, each refused key a bell of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "host/script/script_host.h"
#include "program/driver.h"

namespace skv {
namespace {

namespace fs = std::filesystem;

constexpr int wavHeaderBytes = 44;
constexpr int framesPerMs = 48;

std::vector<std::int16_t> wavSamples(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::int16_t> samples(bytes.size() > wavHeaderBytes ? (bytes.size() - wavHeaderBytes) / 2 : 0);
    if (!samples.empty()) std::memcpy(samples.data(), bytes.data() + wavHeaderBytes, samples.size() * 2);
    return samples;
}

// Sounds of at least `minMs`, parted by at least 20 ms of silence (a click is far shorter).
int soundsLongerThan(const std::vector<std::int16_t>& s, int minMs) {
    int sounds = 0;
    std::size_t start = 0, silent = 20 * framesPerMs, lastLoud = 0;
    bool inSound = false;
    auto finish = [&] {
        if (inSound && lastLoud - start + 1 >= static_cast<std::size_t>(minMs) * framesPerMs) ++sounds;
        inSound = false;
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == 0) {
            if (++silent == 20u * framesPerMs) finish();
            continue;
        }
        if (!inSound) {
            inSound = true;
            start = i;
        }
        lastLoud = i;
        silent = 0;
    }
    finish();
    return sounds;
}

TEST(RefusedKeysSound, ThreeRefusedKeysInARowAreThreeBells) {
    const fs::path wav = fs::temp_directory_path() / ("skv-bells-" + std::to_string(::getpid()) + ".wav");
    {
        ScriptHost host(parseScript("key enter\nkey space\nwait 0.2\nkey ctrl-g ctrl-g ctrl-g\nwait 2\n"), wav);
        host.speaker().recordEvents(256);
        runProgram(host);
        int bells = 0;
        for (const SpeakerEvent& e : host.speaker().events()) bells += e.kind == SpeakerEventKind::bell;
        EXPECT_EQ(bells, 3);
    }
    EXPECT_EQ(soundsLongerThan(wavSamples(wav), 200), 3);
    fs::remove(wav);
}

}  // namespace
}  // namespace skv
