// The session log: every event of a recording as one CSV row, written as it happens.
// Writing never stops the recording: a fault is told once on standard error and in the
// window title, the rows are kept and written when the file can be written again.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/window_title.h"
#include "host/host.h"
#include "log/log_row.h"
#include "log/recording_clock.h"

namespace skv {

// The file and its syncing thread stay behind the log's own source: a program's state
// holds a SessionLog without taking in threads and file calls.
struct LogFileOps;
class LogFile;
class LogSyncer;

struct LogOptions {
    // Write a log: to `file`, or else to a name made from the start time.
    bool enabled = false;
    std::optional<std::filesystem::path> file;
    std::string subject, note, observer, phase;
    std::string version;
    // Keep the rows in memory as well (the replay compares its own rows with the log's).
    bool keepInMemory = false;
    // Is given each row as it is written (the replay compares its rows with the log's as it goes).
    std::function<void(const LogRow&)> onRow;
    const LogFileOps* ops = nullptr;
};

// skalventor-YYYYMMDD-HHMMSS and `extension`: today's date and the recording's start.
std::filesystem::path nameAfterStart(const SessionStart& start, long long sessionMs, std::string_view extension);

// Where a fault or the file's name is told; standard error unless a test wants it.
using LogMessageSink = void (*)(const std::string& message);

class SessionLog {
public:
    SessionLog(WindowTitle& title, LogOptions options);
    ~SessionLog();

    const LogOptions& options() const { return options_; }
    // Opened by the start of the recording; rows go nowhere before it.
    bool started() const { return started_; }
    // `start` is the wall clock at session millisecond 0, `now` the session clock.
    void start(const SessionStart& start, long long now);
    // Fills in the time, the clock, the recording time and the sweep from the session
    // millisecond of the event's pass, and writes the row.
    void record(LogRow row, long long sessionMs, bool syncNow);
    // Once a pass: retries a fault, notices a removed file. Costs nothing while all is well.
    void poll();
    int sweep() const { return sweep_; }
    // The end of the log: the last rows written, or rescued elsewhere when they cannot
    // be. True when the file holds every row and the disk reported no fault.
    bool close();

    const std::string& memory() const { return memory_; }
    std::optional<std::filesystem::path> file() const;
    const std::string& fault() const;

    // What it told, in order: where the log went, its faults, where its rows were rescued.
    const std::vector<std::string>& told() const { return told_; }

    static void setMessageSink(LogMessageSink sink);

private:
    void tell(const std::string& message);
    void report();
    void tellIfRewritten();
    void tellSyncFault();
    std::string isoTime(long long sessionMs) const;
    double recordingSeconds(const std::string& event, long long ms);

    WindowTitle& title_;
    LogOptions options_;
    std::unique_ptr<LogFile> file_;
    std::unique_ptr<LogSyncer> syncer_;
    std::string memory_;
    std::vector<std::string> told_;
    bool started_ = false;
    bool ended_ = false;
    int sweep_ = 1;
    bool faultTold_ = false;
    bool wasRemoved_ = false;
    bool syncFaultTold_ = false;
    bool closed_ = false;
    bool written_ = true;
    int rewritesTold_ = 0;
    std::chrono::steady_clock::time_point lastRetry_;
    // The wall clock at the session clock's 0, and the last row's session millisecond.
    SessionStart start_;
    long long lastMs_ = 0;
    // Recording time to the millisecond from the passes' own times.
    RecordingClock recording_;
};

}  // namespace skv
