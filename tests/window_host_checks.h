// The checks every window host must pass, whichever window system delivers its keys: a
// burst of keys one a pass, a key ending a long idle at once (read by the next pass), a
// wake time of day kept, changes shown at once and animation by display frames, and the
// recording loop counting a key just after a sweep end. `type(c)` presses the letter key
// `c` as the window system would deliver it, from any thread. Timing bounds are loose.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "host/host.h"
#include "recorder/recording_loop.h"
#include "recorder/run_settings.h"
#include "state/program_state.h"

namespace windowcheck {

using Clock = std::chrono::steady_clock;
using Typist = std::function<void(char)>;

inline int failures = 0;

inline void check(bool ok, const char* name, const std::string& detail) {
    std::printf("%-4s %-44s %s\n", ok ? "ok" : "FAIL", name, detail.c_str());
    if (!ok) ++failures;
}

inline double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

inline long long hundredthsNow(skv::Host& host) { return host.dayHundredths(); }

// Nothing is shown before the program's first screen, which goes out at once.
inline void checkFirstScreen(skv::Host& host) {
    host.screen().setPixel(1, 1, 3);
    host.pass(skv::NextPass::animation());
    check(!host.screen().isDirty(), "the first pass shows its screen at once", "");
}

inline void checkKeysAndPacing(skv::Host& host, const Typist& type) {
    // A burst typed while the program was busy: all of it, in order, one key a pass.
    std::string burst;
    for (int i = 0; i < 50; ++i) {
        const char c = static_cast<char>('a' + i % 26);
        burst.push_back(c);
        type(c);
    }
    std::string delivered;
    int passes = 0;
    for (; passes < 200; ++passes) {
        host.pass(skv::NextPass::now());
        auto k = host.takeKey();
        if (!k) break;
        delivered += k->bytes;
    }
    check(delivered == burst && passes == 50, "burst of 50 keys, one a pass", std::to_string(passes) + " passes");

    // A key typed by another thread ends a long idle at once.
    std::thread typist([&type] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        type('s');
    });
    Clock::time_point start = Clock::now();
    host.pass(skv::NextPass::key());
    const double woke = seconds(Clock::now() - start);
    typist.join();
    const bool heldInWokenPass = !host.takeKey().has_value();
    host.pass(skv::NextPass::key());
    const bool gotKey = host.takeKey().has_value();
    const double read = seconds(Clock::now() - start);
    check(heldInWokenPass && gotKey && woke > 0.19 && read < 1.0, "a key ends a 10 s idle, read by the next pass",
          std::to_string(woke) + " s");

    // Two keys typed together are taken in passes of different milliseconds on the session
    // clock, and an instant pass leaves the clock where it stood.
    type('s');
    type('x');
    std::vector<long long> takenAt;
    for (int i = 0; i < 50 && takenAt.size() < 2; ++i) {
        host.pass(skv::NextPass::now());
        if (host.takeKey()) takenAt.push_back(host.sessionMs());
    }
    const long long beforeInstant = host.sessionMs();
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    host.pass(skv::NextPass::instant());
    check(takenAt.size() == 2 && takenAt[1] > takenAt[0] && host.sessionMs() == beforeInstant,
          "keys together are taken in different milliseconds",
          takenAt.size() == 2 ? std::to_string(takenAt[0]) + " ms, " + std::to_string(takenAt[1]) + " ms" : "not taken");

    // A wake time of day is kept to: not before it, and not long after.
    const long long target = hundredthsNow(host) + 25;
    start = Clock::now();
    host.pass(skv::NextPass::atClock(skv::sessionMsAtHundredths(host.sessionStart(), target)));
    const double waited = seconds(Clock::now() - start);
    check(hundredthsNow(host) >= target && waited < 0.5, "a wake time of day is kept",
          std::to_string(waited) + " s for 0.25 s");

    // A change made in a pass is shown when the pass ends, with no wait for a frame.
    host.screen().setPixel(10, 10, 4);
    host.pass(skv::NextPass::now());
    host.screen().setPixel(10, 10, 5);
    host.pass(skv::NextPass::now());
    check(!host.screen().isDirty(), "changes are shown at once", "");

    // Animation: 1,000 passes a second, shown once a display frame; a key's change at once.
    start = Clock::now();
    int shown = 0;
    for (int i = 0; i < 2000; ++i) {
        host.screen().setPixel(i % 640, 300, static_cast<std::uint8_t>(1 + i % 14));
        host.pass(skv::NextPass::animation());
        shown += !host.screen().isDirty();
    }
    const double animated = seconds(Clock::now() - start);
    check(animated > 1.9 && animated < 3.0 && shown > 20 && shown < 300, "2000 animation passes, shown by frames",
          std::to_string(animated) + " s, " + std::to_string(shown) + " frames");
    // A key comes in the middle of a frame's batch; it is read once the batch has caught
    // up, within the frame.
    type('l');
    start = Clock::now();
    bool tookKey = false;
    for (int i = 0; i < 100 && !tookKey; ++i) {
        host.pass(skv::NextPass::animation());
        tookKey = host.takeKey().has_value();
    }
    const double keyRead = seconds(Clock::now() - start);
    host.screen().setPixel(20, 20, 6);
    host.pass(skv::NextPass::animation());
    check(tookKey && keyRead < 0.02 && !host.screen().isDirty(), "a key's change in animation is shown at once",
          "key read after " + std::to_string(keyRead) + " s");
}

// The recording loop on the window host at S = 1, entered 0.3 s before its sweep ends: an
// `s` pressed 50 ms into the new sweep, while the host sleeps, is counted there.
inline void checkKeyAfterSweepEnd(skv::Host& host, const Typist& type) {
    skv::ProgramState p(host);
    p.console.setScreenMode(skv::ScreenMode::mode640x480);
    p.chart.sweepMinutes = 1;
    skv::buildChart(p);
    p.recorder.firstPassDone = true;
    p.recorder.pauseCarry = 59.76f;  // the minute rolls in 0.24 s, the sweep ends soon after
    std::atomic<bool> ended{false};
    std::thread typist([&ended, &type] {
        while (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        type('s');
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        type('p');
    });
    const Clock::time_point start = Clock::now();
    const skv::RecorderExit first = skv::recordingLoop(p);
    const double sweepEnd = seconds(Clock::now() - start);
    ended = true;
    skv::endSweep(p);
    const skv::RecorderExit second = skv::recordingLoop(p);
    typist.join();
    const int counted = p.recorder.blackPen.responseCount;
    check(first == skv::RecorderExit::sweepEnd && second == skv::RecorderExit::pause && counted == 1 &&
              sweepEnd < 0.4,
          "a key just after a sweep end is counted",
          "sweep end after " + std::to_string(sweepEnd) + " s, " + std::to_string(counted) + " counted");
}

}  // namespace windowcheck
