#include "host/devices/silent_clock.h"

#include <chrono>
#include <cstdint>

#include "host/devices/speaker_model.h"

namespace skv {

namespace {
// After a long stall (a suspended machine) the clock starts afresh instead of racing
// through the missed blocks.
constexpr std::int64_t maxCatchUpBlocks = 50;
}

SilentClock::SilentClock(SpeakerModel& speaker, int sampleRate, std::size_t framesPerBlock)
    : speaker_(speaker), sampleRate_(sampleRate), framesPerBlock_(framesPerBlock) {
    thread_.start([this] { run(); });
    // Called under the speaker's lock, so the tick's state cannot change meanwhile.
    speaker_.setQuietEndListener([this] {
        if (!speaker_.playerTickActive()) return;
        std::lock_guard lock(thread_.mutex());
        quietEnded_ = true;
        thread_.notify();
    });
}

SilentClock::~SilentClock() {
    speaker_.setQuietEndListener({});
    thread_.stop();
}

void SilentClock::run() {
    using Clock = std::chrono::steady_clock;
    const std::int64_t rate = sampleRate_;
    const std::int64_t frames = static_cast<std::int64_t>(framesPerBlock_);
    // The end of block n, exactly: n * frames samples from the start, in nanoseconds.
    auto blockEnd = [&](Clock::time_point start, std::int64_t n) {
        const std::int64_t samples = n * frames;
        return start + std::chrono::nanoseconds(samples / rate * 1'000'000'000 + samples % rate * 1'000'000'000 / rate);
    };

    Clock::time_point start = Clock::now();
    std::int64_t done = 0;
    WorkerThread::Lock lock(thread_.mutex());
    while (!thread_.stopping()) {
        // Nothing is heard here, so only the note player's tick needs time to pass: while
        // it is off (a click, a bell) sleep until it starts, then keep the block pace
        // from there.
        quietEnded_ = false;
        lock.unlock();
        const bool ticking = speaker_.playerTickActive();
        lock.lock();
        if (!ticking) {
            thread_.wait(lock, [this] { return quietEnded_; });
            start = Clock::now();
            done = 0;
            continue;
        }
        if (!thread_.waitUntil(lock, blockEnd(start, done + 1), [] { return false; })) break;
        lock.unlock();
        const Clock::time_point now = Clock::now();
        std::int64_t due = 0;
        while (blockEnd(start, done + due + 1) <= now && due < maxCatchUpBlocks) ++due;
        for (std::int64_t i = 0; i < due; ++i) speaker_.render(nullptr, framesPerBlock_, sampleRate_);
        done += due;
        if (blockEnd(start, done + 1) <= now) {
            start = now;
            done = 0;
        }
        lock.lock();
    }
}

}  // namespace skv
