// Brings the log to the disk off the program's thread: the program thread only nudges,
// this thread runs fdatasync soon after (and at least once a second, which also notices
// a file removed while open).
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "log/log_file.h"

namespace skv {

class LogSyncer {
public:
    explicit LogSyncer(LogFile& file);
    ~LogSyncer();
    LogSyncer(const LogSyncer&) = delete;
    LogSyncer& operator=(const LogSyncer&) = delete;

    // Something was written; never blocks on the disk.
    void nudge();

private:
    void run();

    LogFile& file_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool dirty_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace skv
