// Brings the log to the disk off the program's thread: the program thread only nudges,
// this thread runs fdatasync soon after (and at least once a second, which also notices
// a file removed while open).
#pragma once

#include "host/devices/worker_thread.h"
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
    bool dirty_ = false;
    WorkerThread thread_;
};

}  // namespace skv
