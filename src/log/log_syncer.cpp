/*
 * Syncs the log file on a worker thread, soon after a nudge or after a second without one. Both
 * sides use dirty_ under the worker's mutex; run clears it before the sync, so a nudge that comes
 * during the sync causes another.
 */
#include "log/log_syncer.h"

#include <chrono>

namespace skv {

namespace {

using namespace std::chrono_literals;
// Rows that come close together share one sync.
constexpr auto gatherTime = 100ms;
constexpr auto checkInterval = 1s;

}  // namespace

LogSyncer::LogSyncer(LogFile& file) : file_(file) {
    thread_.start([this] { run(); });
}

LogSyncer::~LogSyncer() { thread_.stop(); }

void LogSyncer::nudge() {
    {
        std::lock_guard lock(thread_.mutex());
        if (dirty_) return;
        dirty_ = true;
    }
    thread_.notify();
}

void LogSyncer::run() {
    WorkerThread::Lock lock(thread_.mutex());
    for (;;) {
        if (!thread_.waitFor(lock, checkInterval, [this] { return dirty_; })) return;
        dirty_ = false;
        // Released while the disk works, so nudge need not wait for it.
        lock.unlock();
        file_.sync();
        lock.lock();
        if (!thread_.waitFor(lock, gatherTime, [] { return false; })) return;
    }
}

}  // namespace skv
