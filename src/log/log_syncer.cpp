#include "log/log_syncer.h"

#include <chrono>

namespace skv {

namespace {

using namespace std::chrono_literals;
// Rows that come close together share one sync.
constexpr auto gatherTime = 100ms;
constexpr auto checkInterval = 1s;

}  // namespace

LogSyncer::LogSyncer(LogFile& file) : file_(file), thread_([this] { run(); }) {}

LogSyncer::~LogSyncer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void LogSyncer::nudge() {
    {
        std::lock_guard lock(mutex_);
        if (dirty_) return;
        dirty_ = true;
    }
    wake_.notify_one();
}

void LogSyncer::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait_for(lock, checkInterval, [this] { return dirty_ || stopping_; });
        if (stopping_) return;
        dirty_ = false;
        lock.unlock();
        file_.sync();
        lock.lock();
        wake_.wait_for(lock, gatherTime, [this] { return stopping_; });
    }
}

}  // namespace skv
