/*
 * Runs the owner's loop on a thread and ends it by flag, wake-up and join, in that order.
 */
#include "host/devices/worker_thread.h"

#include <utility>

namespace skv {

void WorkerThread::start(std::function<void()> loop) { thread_ = std::thread(std::move(loop)); }

void WorkerThread::stop(const std::function<void()>& interrupt) {
    {
        // The flag changes under the lock so that a loop about to sleep cannot miss the wake-up.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (interrupt) interrupt();
    if (thread_.joinable()) thread_.join();
}

}  // namespace skv
