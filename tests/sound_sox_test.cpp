// The independent check: the marker cues rendered by the script host into a WAV, then
// measured by sox, which none of us wrote.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "console/sound.h"
#include "host/script/script_host.h"

namespace skv {
namespace {

std::string run(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen((command + " 2>&1").c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        if (::pclose(pipe) != 0) out += "\n(failed)";
    }
    return out;
}

bool haveSox() { return run("sox --version").find("SoX") != std::string::npos; }

// The strongest bin of sox's power spectrum (4096-point, about 11.7 Hz wide at 48 kHz).
double peakHz(const std::string& statFreqOutput) {
    std::istringstream lines(statFreqOutput);
    std::string line;
    double best = 0, bestHz = 0;
    while (std::getline(lines, line)) {
        double hz = 0, power = 0;
        char rest = 0;
        if (std::sscanf(line.c_str(), "%lf %lf %c", &hz, &power, &rest) == 2 && power > best) {
            best = power;
            bestHz = hz;
        }
    }
    return bestHz;
}

double numberAfter(const std::string& text, const std::string& label) {
    auto at = text.find(label);
    return at == std::string::npos ? -1 : std::stod(text.substr(text.find(':', at) + 1));
}

struct CueCase {
    const char* text;
    double frequencyHz;
};

TEST(SoundSox, MarkerCuesMeasureAsTheirPitchAndLength) {
    if (!haveSox()) GTEST_SKIP() << "sox is not installed: the WAV of the cues cannot be measured";
    for (CueCase cue : {CueCase{"l23 n54", 1193180.0 / 854}, CueCase{"l23 n64", 1193180.0 / 479}}) {
        SCOPED_TRACE(cue.text);
        auto wav = std::filesystem::temp_directory_path() / ("skv_cue_" + std::to_string(::getpid()) + ".wav");
        {
            ScriptHost host(Script{}, wav);
            Sound sound(host);
            sound.playNotes(cue.text);
            for (int i = 0; i < 100; ++i) host.pass();
        }
        const std::string file = std::string("'").append(wav.string()).append("'");
        // The middle of the tone, clear of its edges.
        double hz = peakHz(run("sox " + file + " -n trim 0.005 0.065 stat -freq"));
        // Leading and trailing silence cut away: what is left is what sounds.
        double sounding = numberAfter(run("sox " + file + " -n silence 1 1s 1% reverse silence 1 1s 1% reverse stat"),
                                      "Length (seconds)");
        std::filesystem::remove(wav);
        RecordProperty(std::string(cue.text) + " Hz", std::to_string(hz));
        RecordProperty(std::string(cue.text) + " sounding s", std::to_string(sounding));
        EXPECT_NEAR(hz, cue.frequencyHz, cue.frequencyHz * 0.015);
        // 43 ticks of tone (73.8 ms) after the switch-on before the first tick.
        EXPECT_NEAR(sounding, 0.074, 0.003);
    }
}

}  // namespace
}  // namespace skv
