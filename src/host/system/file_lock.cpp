/*
 * Takes the lock by polling: it opens the file once, tries the lock without blocking, then checks
 * that the name still stands for the locked file, until all three hold, a call fails or the wait
 * runs out.
 */
#include "host/system/file_lock.h"

#include <thread>

namespace skv {

namespace {
constexpr auto retryInterval = std::chrono::milliseconds(20);
}

FileLock::FileLock(const std::filesystem::path& name, std::chrono::milliseconds wait) : name_(name) {
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        Attempt attempt = handle_ == invalid ? open() : Attempt::done;
        if (attempt == Attempt::done) attempt = tryLock();
        if (attempt == Attempt::failed) return;
        if (attempt == Attempt::done) {
            if (nameStandsForFile()) {
                held_ = true;
                return;
            }
            release();  // a lock file removed while we waited: the next one is taken anew
            continue;
        }
        // Tested only after an attempt, so a wait of zero still tries once.
        if (std::chrono::steady_clock::now() >= until) return;
        std::this_thread::sleep_for(retryInterval);
    }
}

FileLock::~FileLock() { release(); }

}  // namespace skv
