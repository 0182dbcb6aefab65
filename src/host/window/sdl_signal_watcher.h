// Wakes the window host's event wait when an end signal comes, so the program ends at
// once even while it idles. The handler itself cannot touch SDL; this thread can.
#pragma once

#include <SDL.h>

#include <thread>

namespace skv {

class SdlSignalWatcher {
public:
    explicit SdlSignalWatcher(Uint32 eventType);
    ~SdlSignalWatcher();
    SdlSignalWatcher(const SdlSignalWatcher&) = delete;
    SdlSignalWatcher& operator=(const SdlSignalWatcher&) = delete;

private:
    void run();

    const Uint32 eventType_;
    int stopPipe_[2] = {-1, -1};
    std::thread thread_;
};

}  // namespace skv
