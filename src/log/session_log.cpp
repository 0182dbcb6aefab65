#include "log/session_log.h"

#include "log/log_file.h"
#include "log/log_syncer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <vector>

#include "host/system/file_system.h"
#include "host/system/shown_text.h"
#include "host/system/system_file.h"
#include "host/system/utf8_path.h"

namespace skv {

namespace {

using namespace std::chrono_literals;
constexpr auto retryInterval = 1s;

// The messages name the log's file, which the user chose.
void toStandardError(const std::string& message) {
    std::cerr << "skalventor: " << shownText(message) << "\n" << std::flush;
}
LogMessageSink messageSink = toStandardError;

}  // namespace

std::filesystem::path nameAfterStart(const SessionStart& start, long long sessionMs, std::string_view extension) {
    // The name tells the recording's start as the session clock has it.
    const WallTime wall = wallTimeAt(start, sessionMs);
    const std::chrono::year_month_day day{start.day + std::chrono::days{wall.daysAfterStart}};
    const TimeOfDay t = timeOfDayAt(wall.msOfDay);
    std::tm local{};
    local.tm_year = static_cast<int>(day.year()) - 1900;
    local.tm_mon = static_cast<int>(static_cast<unsigned>(day.month())) - 1;
    local.tm_mday = static_cast<int>(static_cast<unsigned>(day.day()));
    local.tm_hour = t.hours;
    local.tm_min = t.minutes;
    local.tm_sec = t.seconds;
    char name[64];
    std::strftime(name, sizeof name, "skalventor-%Y%m%d-%H%M%S", &local);
    return std::string(name) + std::string(extension);
}

void SessionLog::setMessageSink(LogMessageSink sink) { messageSink = sink ? sink : toStandardError; }

void SessionLog::tell(const std::string& message) {
    messageSink(message);
    told_.push_back(message);
}

SessionLog::SessionLog(WindowTitle& title, LogOptions options) : title_(title), options_(std::move(options)) {}

SessionLog::~SessionLog() { close(); }

bool SessionLog::close() {
    if (closed_) return written_;
    closed_ = true;
    syncer_.reset();
    if (!file_) return written_ = true;
    if (file_->retry()) {
        // The last sync: its fault is the run's last chance to be told.
        file_->sync();
        tellSyncFault();
        return written_ = file_->syncFault() == 0;
    }
    // The last chance for rows that could not be written: a file beside the user's home
    // or in the temporary directory, said where.
    std::vector<std::filesystem::path> places;
    if (std::optional<std::filesystem::path> home = homeDirectory()) places.push_back(*home);
    std::error_code error;
    places.push_back(std::filesystem::temp_directory_path(error));
    for (const auto& place : places) {
        if (place.empty()) continue;
        if (const auto rescued = file_->rescue(place)) {
            tell("the session log " + utf8Name(file_->wanted()) + " could not be written; its unwritten rows are in " +
                        utf8Name(*rescued));
            return written_ = false;
        }
    }
    tell("the session log " + utf8Name(file_->wanted()) + " could not be written; its last rows are lost");
    return written_ = false;
}

std::optional<std::filesystem::path> SessionLog::file() const {
    if (!file_ || file_->path().empty()) return std::nullopt;
    return file_->path();
}

const std::string& SessionLog::fault() const {
    static const std::string none;
    return file_ ? file_->fault() : none;
}

void SessionLog::start(const SessionStart& start, long long now) {
    if (started_ || (!options_.enabled && !options_.keepInMemory && !options_.onRow)) return;
    started_ = true;
    start_ = start;
    lastMs_ = now;
    const std::string header = std::string(logHeader) + "\r\n";
    if (options_.keepInMemory) memory_ += header;
    if (!options_.enabled) return;
    file_ = std::make_unique<LogFile>(options_.file.value_or(nameAfterStart(start, now, ".csv")), header,
                                      options_.ops ? *options_.ops : systemLogFileOps());
    if (file_->retry()) tell("session log: " + utf8Name(file_->path()));
    lastRetry_ = std::chrono::steady_clock::now();
    report();
    syncer_ = std::make_unique<LogSyncer>(*file_);
}

std::string SessionLog::isoTime(long long sessionMs) const {
    const WallTime wall = wallTimeAt(start_, sessionMs);
    const std::chrono::year_month_day day{start_.day + std::chrono::days{wall.daysAfterStart}};
    const TimeOfDay t = timeOfDayAt(wall.msOfDay);
    const long utcOffset = start_.utcOffsetSeconds;
    const long offset = utcOffset < 0 ? -utcOffset : utcOffset;
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03d%c%02ld:%02ld", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()), t.hours, t.minutes, t.seconds,
                  t.milliseconds, utcOffset < 0 ? '-' : '+', offset / 3600, offset / 60 % 60);
    return text;
}

void SessionLog::record(LogRow row, long long sessionMs, bool syncNow) {
    // The end row is the last: a report that follows it ends the same program.
    if (!started_ || ended_ || closed_) return;
    ended_ = row.event == "end";
    if (row.event == "sweep") ++sweep_;
    row.sweep = sweep_;
    // Rows stand in the order they happened; an event dated back to the instant it fell due
    // (a sweep end) is never before the row logged ahead of it.
    const long long ms = std::max(sessionMs, lastMs_);
    lastMs_ = ms;
    row.time = isoTime(ms);
    row.sessionMs = ms;
    row.clock = clockOfReading(dayHundredthsAt(start_, ms));
    row.recordingS = recordingSeconds(row.event, ms);
    if (options_.onRow) options_.onRow(row);
    const std::string line = formatLogRow(row);
    if (options_.keepInMemory) memory_ += line;
    if (!file_) return;
    const bool wasOk = file_->ok() && !file_->hasPending();
    file_->append(line);
    if (syncNow) {
        file_->sync();
        if (file_->removedSeen()) file_->retry();
        if (file_->ok()) file_->sync();
    } else {
        syncer_->nudge();
    }
    tellIfRewritten();
    tellSyncFault();
    if (!wasOk || !file_->ok()) report();
}

// A file removed while open is written again, whole, under its name by whichever call
// comes first; say so once for each time.
void SessionLog::tellIfRewritten() {
    if (file_->rewrites() == rewritesTold_) return;
    rewritesTold_ = file_->rewrites();
    tell("the session log " + utf8Name(file_->path()) + " was removed while recording; written again");
    wasRemoved_ = true;
    if (file_->ok()) syncer_->nudge();
    report();
}

// The disk refused to keep what was written (a write-back error): rows written before
// may be missing from it, whatever later writes say. Told once; the title keeps it.
void SessionLog::tellSyncFault() {
    const int error = file_->syncFault();
    if (error == 0 || syncFaultTold_) return;
    syncFaultTold_ = true;
    tell("session log: cannot bring " + utf8Name(file_->path()) + " to the disk: " + errorText(error) +
                "; rows written before it may be missing from the file");
    report();
}

double SessionLog::recordingSeconds(const std::string& event, long long ms) {
    if (event == "resume") recording_.resume(ms);
    const long long recorded = recording_.msAt(ms);
    if (event == "pause" || event == "session_over") recording_.stop(ms);
    return static_cast<double>(recorded) / 1000.0;
}

void SessionLog::poll() {
    if (!file_ || closed_) return;
    if (file_->removedSeen()) file_->retry();
    tellIfRewritten();
    tellSyncFault();
    if (file_->ok()) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastRetry_ < retryInterval) return;
    lastRetry_ = now;
    if (file_->retry()) syncer_->nudge();
    report();
}

// Tells the state of the file in the title, and a change of it on standard error.
void SessionLog::report() {
    if (file_->ok()) {
        title_.set(TitleNote::log, "log: " + utf8Name(file_->path().filename()) +
                                       (wasRemoved_ ? " (it was removed; written again)" : ""));
        title_.set(TitleNote::logFault, syncFaultTold_ ? "LOG MAY BE INCOMPLETE (disk error)" : "");
        if (faultTold_) tell("the session log " + utf8Name(file_->path()) + " is written again; nothing was lost");
        faultTold_ = false;
        return;
    }
    title_.set(TitleNote::log, "");
    title_.set(TitleNote::logFault, "LOG NOT WRITTEN (events kept, retrying)");
    if (!faultTold_) tell("session log: " + file_->fault() + "; the events are kept in memory and written when it can be");
    faultTold_ = true;
}

}  // namespace skv
