// Skipping the passes the program calls quiet changes nothing: every script, run once with
// every 1 ms pass stepped and once with the quiet ones skipped, gives the same screens at
// every shot and at the end, the same sound, the same files and the same end time.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <vector>

#include "console/runtime_error.h"
#include "host/script/script_host.h"
#include "pause/pause_mode.h"
#include "program/driver.h"
#include "recorder/recording_loop.h"
#include "recorder/run_settings.h"
#include "logged_run.h"
#include "scenario.h"
#include "screen_reader.h"
#include "state/program_state.h"

namespace skv {
namespace {

namespace fs = std::filesystem;
using test::recording;
using test::toRecording;

struct PacedRun {
    int returnCode = -1;
    long long elapsedMs = 0;
    long long passes = 0;
    std::vector<Screen> screens;  // at every shot, then at the end
    std::string wav;
    std::map<std::string, std::string> files;
};

// Runs `body` on a script host of the given pacing in a directory of its own, and keeps
// everything it left behind.
template <typename Body>
PacedRun runPaced(const std::string& script, ScriptPacing pacing, Body body) {
    // One name for both runs: the save dialog's listing shows it.
    const std::string tag = std::to_string(::getpid());
    const fs::path dir = fs::temp_directory_path() / ("skv-pacing-" + tag);
    const fs::path wav = fs::temp_directory_path() / ("skv-pacing-" + tag + ".wav");
    fs::remove_all(dir);
    fs::create_directories(dir);
    struct InDirectory {
        fs::path previous = fs::current_path();
        explicit InDirectory(const fs::path& dir) { fs::current_path(dir); }
        ~InDirectory() { fs::current_path(previous); }
    };
    PacedRun run;
    {
        const InDirectory inDir(dir);
        ScriptHost host(parseScript(script), wav, pacing);
        host.setShotObserver([&](const std::string&, const Screen& screen) { run.screens.push_back(screen); });
        run.returnCode = body(host);
        run.screens.push_back(host.screen());
        run.elapsedMs = host.elapsedMs();
        run.passes = host.passes();
    }
    for (const auto& entry : fs::directory_iterator(dir)) run.files[entry.path().filename().string()] = test::readText(entry.path());
    run.wav = test::readText(wav);
    fs::remove_all(dir);
    fs::remove(wav);
    return run;
}

// A listing's "bytes free" line shows the file system's free space, which tests running
// beside this one change between its two runs; it is no part of the pacing.
bool freeSpaceLine(const Screen& a, const Screen& b, int row) {
    auto says = [&](const Screen& s) { return test::rowText(s, row, 16).find(" bytes free") != std::string::npos; };
    return a.height() == screenMaxHeight && says(a) && says(b);
}

std::string firstDifference(const Screen& a, const Screen& b) {
    if (a.height() != b.height()) return "heights differ";
    if (a.palette() != b.palette()) return "palettes differ";
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.row(y), b.row(y), screenWidth) == 0) continue;
        if (freeSpaceLine(a, b, y / 16 + 1)) continue;
        for (int x = 0; x < screenWidth; ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return "x=" + std::to_string(x) + " y=" + std::to_string(y) + ": " + std::to_string(a.pixel(x, y)) +
                       " stepped, " + std::to_string(b.pixel(x, y)) + " skipped";
    }
    return {};
}

// Returns the skipping run's share of passes, for the caller to check that it skipped.
template <typename Body>
double expectSameBothWays(const std::string& script, Body body) {
    const PacedRun every = runPaced(script, ScriptPacing::everyPass, body);
    const PacedRun skip = runPaced(script, ScriptPacing::skipQuiet, body);
    EXPECT_EQ(every.returnCode, skip.returnCode);
    EXPECT_EQ(every.elapsedMs, skip.elapsedMs);
    EXPECT_EQ(every.screens.size(), skip.screens.size());
    for (std::size_t i = 0; i < std::min(every.screens.size(), skip.screens.size()); ++i)
        EXPECT_EQ(firstDifference(every.screens[i], skip.screens[i]), "")
            << (i + 1 == every.screens.size() ? "final screen" : "shot " + std::to_string(i + 1));
    EXPECT_TRUE(every.wav == skip.wav) << "the sound differs (" << every.wav.size() << " and " << skip.wav.size()
                                       << " bytes)";
    EXPECT_EQ(every.files, skip.files);
    return static_cast<double>(skip.passes) / static_cast<double>(std::max(every.passes, 1LL));
}

double expectSameBothWays(const std::string& script) {
    return expectSameBothWays(script, [](ScriptHost& host) { return runProgram(host); });
}

struct ScriptCase {
    const char* name;
    std::string script;
};

std::string responses(const std::string& keys, const std::string& wait) {
    std::string s;
    for (char k : keys) s += std::string("type ") + k + "\nwait " + wait + "\n";
    return s;
}

const std::vector<ScriptCase>& scriptCases() {
    static const std::vector<ScriptCase> cases = {
        {"TitleInstructionsAndQuestions",
         "wait 1.5\nshot s\nkey enter\nwait 0.7\nshot s\nkey space\nwait 0.3\ntype 1\nwait 0.25\nkey backspace\n"
         "type 2\nwait 1\nshot s\nkey enter\nwait 0.5\ntype 3\nkey enter\nwait 1\nshot s\n"},
        {"BlackCurveAndSweepEndAtOneMinute",
         recording("1", "2") + "wait 2.5\ntype s\nwait 0.5\nshot s\nwait 57.06\n" + responses("ss", "0.005") +
             "wait 0.5\nshot s\nwait 3\nshot s\n"},
        {"RedCurveMarkersAndTenMarks",
         recording("1", "0") + "wait 1.3\n" + responses("x+xm", "0.4") + responses("ffxxxxxxx", "0.123") +
             "wait 1\nshot s\n"},
        {"BurstsOfResponses", recording("2", "1") + "wait 3.33\ntype sssssssssssxxxxxxxxxx+\nwait 0.004\nshot s\n"
                                                    "wait 0.996\ntype ssss\nwait 2\nshot s\n"},
        {"PausesCarryTheMinute",
         recording() + "wait 12.345\ntype p\nwait 2\nshot s\nkey enter\nwait 40\ntype s\ntype p\nwait 0.5\ntype l\n"
                       "wait 1\nkey enter\nwait 20\nshot s\nwait 5\n"},
        {"SaveAndLeaveTheDialog",
         // No shot while the listing shows: its free space is the disk's, not the program's.
         recording() + "wait 1\ntype s\nwait 0.5\ntype p\nwait 0.5\ntype s\nwait 1\ntype chart\nwait 0.3\n"
                       "key enter\nwait 0.4\nkey enter\nwait 1.5\nkey enter\nwait 0.5\nkey enter\nwait 3\nshot s\n"},
        {"SweepEndAtOneAndAHalfMinutes", recording("1.5") + "wait 90\n" + responses("sxsx", "0.01") + "wait 1\nshot s\n"},
        {"SweepEndAtMidnight", "clock 23:58:59.90\n" + recording() + "wait 59.5\ntype s\nwait 0.5\nshot s\n" +
                                   responses("xs", "0.02") + "wait 2\nshot s\n"},
        {"MinuteRollAtMidnight", "clock 23:59:29.93\n" + recording("2") + "wait 29.5\nshot s\nwait 1\nshot s\nwait 30\n"},
        {"EndOfInputInTheLineEditor", "key enter\nwait 0.2\nkey space\nwait 0.5\ntype 12\nwait 3\n"},
    };
    return cases;
}

class PacingScripts : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(PacingScripts, SkippingQuietPassesChangesNothing) { expectSameBothWays(GetParam().script); }

INSTANTIATE_TEST_SUITE_P(Table, PacingScripts, ::testing::ValuesIn(scriptCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Pacing, ARecordingSkipsMostPasses) {
    EXPECT_LT(expectSameBothWays(recording() + "wait 20\ntype s\nwait 20\n"), 0.05);
}

// Long sweeps end hours into a run: the recording starts in the sweep's last minute, as a
// pause would leave it, and runs on through the end into the next sweep.
int recordFromLastMinute(ScriptHost& host, Single sweepMinutes) {
    ProgramState p(host);
    p.console.setScreenMode(ScreenMode::mode640x480);
    p.chart.sweepMinutes = sweepMinutes;
    buildChart(p);
    p.recorder.firstPassDone = true;
    p.recorder.sweepMinute = static_cast<std::int32_t>(sweepMinutes) - 1;
    p.recorder.penX = p.recorder.prevPenX = 599;
    try {
        for (;;) {
            if (recordingLoop(p) == RecorderExit::pause) pauseMode(p);
            else endSweep(p);
        }
    } catch (const ProgramEnd& end) {
        return end.returnCode;
    }
}

TEST(Pacing, LongSweepsEndTheSameWay) {
    for (Single minutes : {Single{10}, Single{547}}) {
        SCOPED_TRACE(minutes);
        expectSameBothWays("wait 58\n" + responses("sx", "0.5") + "wait 1\nshot s\nwait 5\nshot s\n",
                           [minutes](ScriptHost& host) { return recordFromLastMinute(host, minutes); });
    }
}

// Random observers: keys at random moments, pauses, markers and bursts, from random clock
// times (some just before midnight) and sweep lengths.
std::string randomScript(std::mt19937& random) {
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    static const char* clocks[] = {"12:00:00.00", "23:59:41.37", "08:15:59.99", "23:58:59.95"};
    static const char* minutes[] = {"1", "1.5", "2", "3"};
    static const char* waits[] = {"0.001", "0.009", "0.01", "0.011", "0.099", "0.5", "0.999", "1", "1.001", "2.37"};
    std::string s = std::string("clock ") + clocks[pick(4)] + "\n" + recording(minutes[pick(4)], std::to_string(pick(3)));
    for (int step = 0; step < 60; ++step) {
        const int what = pick(20);
        if (what < 9) s += std::string("type ") + "sx+"[pick(3)] + "\n";
        else if (what < 11) s += std::string("type ") + "mf"[pick(2)] + "\n";
        else if (what == 11) s += "type sssss\n";
        else if (what == 12) s += "type p\nwait " + std::string(waits[pick(10)]) + "\nkey enter\n";
        else if (what == 13) s += "shot s\n";
        s += std::string("wait ") + waits[pick(10)] + "\n";
        if (pick(8) == 0) s += "wait " + std::to_string(pick(30)) + "." + std::to_string(pick(100)) + "\n";
    }
    return s + "shot s\n";
}

TEST(Pacing, RandomKeyScriptsComeOutTheSameWay) {
    std::mt19937 random(20240611);
    for (int i = 0; i < 12; ++i) {
        const std::string script = randomScript(random);
        SCOPED_TRACE(script);
        expectSameBothWays(script);
        if (::testing::Test::HasFailure()) break;
    }
}

}  // namespace
}  // namespace skv
