// Wakes the host's event wait when a descriptor has something to read: redirected input
// from a pipe or socket, so a key from a slow writer is seen at once even during a long
// idle, and the end signals' pipe, so a signal ends the program while it idles. It only
// watches: the host reads the descriptor itself (or just looks at what it tells), and
// arms the watcher again when it wants the next wake.
#pragma once

#include <functional>

#include "host/devices/worker_thread.h"

namespace skv {

class SdlFdWatcher {
public:
    // Calls `wake` (from its own thread) when `fd` becomes readable (data or its end).
    SdlFdWatcher(int fd, std::function<void()> wake);
    ~SdlFdWatcher();
    SdlFdWatcher(const SdlFdWatcher&) = delete;
    SdlFdWatcher& operator=(const SdlFdWatcher&) = delete;

    // Watch until the descriptor is readable, then wake the host once.
    void arm();

private:
    void run();

    const int fd_;
    const std::function<void()> wake_;
    int stopPipe_[2] = {-1, -1};
    bool watching_ = false;
    WorkerThread thread_;
};

}  // namespace skv
