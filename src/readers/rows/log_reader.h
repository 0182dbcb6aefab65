// Reads a session log as a stream: the header and the start row when opened, then one
// row at a time, each checked as it is met, so memory stays flat however long the log.
//
// Every field is read in the exact form the log writer gives it (no blanks, no other
// number forms, nothing out of the range the recorder can produce), and every row is
// checked against the rows before it: what a recording can log in its state (no
// response while paused), counts one more per response, sweeps one more per sweep row,
// recording time that never goes back and moves with the clock while recording, pen
// heights as the responses and sweeps moved them, nothing after the end. Anything else
// is a LogError naming its line ("line 12: ...", after the file's name when reading a
// file). A last line cut short (fewer fields than the header, or no line end: the trace
// of a power cut, a kill or an editor) is reported by tornLine() and skipped.
//
//     LogReader log("session.csv");
//     while (const LogRow* row = log.next()) use(*row, log.line());
//     if (!log.tornLine().empty()) tell(log.tornLine());
//
// Logs of 1.1 (twelve columns, no session_ms) are read too.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "log/log_row.h"
#include "readers/rows/log_events.h"
#include "readers/rows/log_rules.h"
#include "readers/rows/start_settings.h"

namespace skv {

class LogReader {
public:
    // Opens the file and reads its header and start row. Messages begin with the file name.
    explicit LogReader(const std::filesystem::path& file);
    // The same from a stream the caller keeps open (tests, fuzzers); `name`, when given,
    // begins the messages.
    explicit LogReader(std::istream& in, std::string name = {});
    ~LogReader();
    LogReader(const LogReader&) = delete;
    LogReader& operator=(const LogReader&) = delete;

    const LogRow& start() const { return start_; }
    const StartSettings& settings() const { return settings_; }
    // Whether the log has the session_ms column.
    bool hasSessionMs() const { return columns_ > 12; }

    // The next row after the start row, checked; nullptr at the end of the log. The row
    // stays valid until the next call. Throws LogError.
    const LogRow* next();
    // The line the row last returned (or the start row) begins on.
    long long line() const { return rowLine_; }
    // Of the row last returned: its event and curve, and its recording time in the whole
    // milliseconds it was written in.
    LogEvent event() const { return read_.event; }
    LogCurve curve() const { return read_.curve; }
    long long recordingMs() const { return read_.recordingMs; }
    // The row's time on the session clock in milliseconds since the start row: from
    // session_ms, or in a log of 1.1 from its clock readings, unwrapped at midnight.
    long long sessionClockMs() const;
    // Whether the row last returned was the end row.
    bool ended() const;
    // Once next() gave nullptr: a note when the last line was cut short and skipped.
    const std::string& tornLine() const { return tornLine_; }

    // Lines longer than this are no lines of a session log (the longest the program
    // writes, a start row with a long subject and note, stays well below it).
    static constexpr std::size_t maxLineBytes = 1 << 20;

private:
    struct Impl;
    [[noreturn]] void fail(long long line, const std::string& message) const;
    void readStart();
    void readRow();

    std::unique_ptr<std::istream> owned_;
    std::unique_ptr<Impl> impl_;
    std::string name_;
    int columns_ = 0;
    LogRow start_;
    StartSettings settings_;
    LogRow row_;
    RecordingRules::Read read_;
    long long rowLine_ = 0;
    std::string tornLine_;
};

}  // namespace skv
