// Wakes the window host's event wait when an end signal comes, so the program ends at
// once even while it idles. The handler itself cannot touch SDL; this thread can.
#pragma once

#include <functional>
#include <thread>

namespace skv {

class SdlSignalWatcher {
public:
    // `wake` ends the host's current wait; it is called from this watcher's thread.
    explicit SdlSignalWatcher(std::function<void()> wake);
    ~SdlSignalWatcher();
    SdlSignalWatcher(const SdlSignalWatcher&) = delete;
    SdlSignalWatcher& operator=(const SdlSignalWatcher&) = delete;

private:
    void run();

    const std::function<void()> wake_;
    int stopPipe_[2] = {-1, -1};
    std::thread thread_;
};

}  // namespace skv
