// Wakes the host's event wait when redirected input from a pipe or socket has something
// to read, so a key from a slow writer is seen at once even during a long idle. It only
// watches: the host reads the input itself, and arms the watcher again once it has
// drained it.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace skv {

class SdlStdinWatcher {
public:
    // Pushes an event of `eventType` when `fd` becomes readable (data or its end).
    SdlStdinWatcher(int fd, Uint32 eventType);
    ~SdlStdinWatcher();
    SdlStdinWatcher(const SdlStdinWatcher&) = delete;
    SdlStdinWatcher& operator=(const SdlStdinWatcher&) = delete;

    // Watch until the descriptor is readable, then wake the host once.
    void arm();

private:
    void run();

    const int fd_;
    const Uint32 eventType_;
    int stopPipe_[2] = {-1, -1};
    std::mutex mutex_;
    std::condition_variable armed_;
    bool watching_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace skv
