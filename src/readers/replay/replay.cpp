#include "readers/replay/replay.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <deque>

#include "console/runtime_error.h"
#include "host/devices/cp865.h"
#include "host/script/png_writer.h"
#include "host/script/script_host.h"
#include "host/system/system_file.h"
#include "log/key_names.h"
#include "pause/save_dialog.h"
#include "program/driver.h"
#include "readers/rows/log_fields.h"
#include "readers/timeline/timeline.h"

namespace skv {

namespace {

// A log of 1.1 has no session clock: its clock readings stand in, and the replay's clock
// starts this long before the recording, for the typed settings.
constexpr long long leadMs = 1000;
// The replay's work grows with the recording time (a pass for every column and every
// second shown); a month of it takes some seconds, and no observer records for longer.
constexpr long long maxReplayMs = 31 * 86'400'000LL;

[[noreturn]] void fail(long long line, const std::string& message) {
    throw LogError("line " + std::to_string(line) + ": " + message);
}

// Whether the chart at `until` contains the row: none after that time, no resume at it
// (the pause's chart is the one wanted). At a save at that time, nothing after the save.
// The minutes of a fixed-length session that ended, from its row.
std::optional<double> sessionMinutesOf(const LogRow& row) {
    const auto text = startField(row, "minutes");
    char* end = nullptr;
    const double minutes = text ? std::strtod(text->c_str(), &end) : 0;
    if (!text || end != text->c_str() + text->size() || !(minutes > 0)) return std::nullopt;
    return minutes;
}

// From the end of a fixed-length session on, the chart is the one it ended with; before
// its minutes, the rows from its end on are not taken (the log's milliseconds may put the
// row a little either side of the minutes).
struct RowsUntil {
    std::optional<long long> untilMs;
    std::optional<double> until;  // as asked, for the session's minutes
    bool done = false;
    // The recording time of the session's end, once its row was taken.
    std::optional<long long> sessionOverMs;

    bool takes(const TimedRow& t) {
        const LogRow& row = *t.row;
        if (done) return false;
        if (row.event == "session_over") {
            done = true;
            const auto minutes = sessionMinutesOf(row);
            const bool taken = !until || (minutes && *until >= *minutes * 60 - 1e-9);
            if (taken) sessionOverMs = t.recordingMs;
            return taken;
        }
        if (!untilMs) return true;
        if (t.recordingMs > *untilMs || (row.event == "resume" && t.recordingMs >= *untilMs)) {
            done = true;
            return false;
        }
        if (row.event == "save" && t.recordingMs == *untilMs) done = true;
        return true;
    }
};

// The key a row's pass acted on, as far as the chart is concerned; nothing for rows that
// change nothing the replay draws (keys that are no command, saves, sweep ends, which the
// recorder makes of itself). `recording` follows the log's own events; the reader has
// refused the rows that could not have happened.
std::optional<std::string> rowKey(const LogRow& row, bool& recording, long long line) {
    const auto named = [&](std::initializer_list<const char*> allowed) {
        const std::optional<std::string> bytes = keyBytes(row.detail);
        for (const char* key : allowed)
            if (bytes && *bytes == key) return *bytes;
        fail(line, "the " + row.event + " row names the key '" + row.detail + "', which makes no " + row.event);
    };
    const std::string& e = row.event;
    if (e == "response" || e == "marker" || (e == "pause" && row.detail != "first pass")) {
        if (!recording) fail(line, "a " + e + " while paused");
        if (e == "pause") {
            recording = false;
            return named({"p"});
        }
        if (e == "marker") return named({row.curve == "red" ? "m" : "f"});
        return row.curve == "black" ? named({"s"}) : named({"x", "+"});
    }
    if (e == "resume") {
        recording = true;
        return named({"\r", "p"});
    }
    // The pause's test text is drawn on the chart; every other key there changes nothing
    // the chart shows, and the save dialog, which the replay never opens, draws the chart
    // back as it was.
    if (e == "key" && !recording && row.detail == "l") return std::string("l");
    if (e == "end" && recording && row.detail == "Esc") return std::string("\x1b");  // its pass draws the status line
    return std::nullopt;
}

// Rows whose like the replay's own log must give again, in order.
bool compared(const LogRow& row) {
    const std::string& e = row.event;
    return e == "response" || e == "marker" || e == "resume" || e == "sweep" || (e == "pause" && row.detail != "first pass");
}

// A row of the log the replay is to give again, with its line.
struct WantedRow {
    LogRow row;
    long long line;
};

ScriptStep keyStep(std::string bytes) {
    ScriptStep step;
    step.keys.push_back(HostKey{std::move(bytes)});
    return step;
}

void addWait(std::deque<ScriptStep>& out, long long ms, bool skip) {
    if (ms <= 0) return;
    ScriptStep wait;
    wait.kind = skip ? ScriptStep::Kind::skip : ScriptStep::Kind::wait;
    wait.waitMs = ms;
    out.push_back(std::move(wait));
}

// The steps of the script that types the log's keys at the session milliseconds of their
// passes, made row by row as the host asks for them. The time the recording stood paused
// passes in one step: nothing the chart shows changes in it.
class ReplayScript {
public:
    explicit ReplayScript(const LogReader& log) : last_(log.start()) {
        const LogRow& start = log.start();
        legacy_ = !start.sessionMs;
        startAt_ = lastAt_ = legacy_ ? leadMs : *start.sessionMs;
        const std::optional<LogTime> wall = logTime(start.time);
        const long long msOfDay = (wall ? wall->msOfDay() : 0) - startAt_;
        startMsOfDay_ = (msOfDay % msPerDay + msPerDay) % msPerDay;
    }

    // The settings typed, the last Enter at the start row's instant.
    Script opening(const StartSettings& settings) const {
        Script script;
        script.start = timeOfDayAt(startMsOfDay_);
        ScriptStep typed;
        for (const std::string& answer : {settings.minutesEntered, settings.yStepEntered}) {
            for (char c : utf8ToCp865(answer, '?')) typed.keys.push_back(HostKey{std::string(1, c)});
            typed.keys.push_back(HostKey{"\r"});
        }
        typed.keys.pop_back();
        script.steps.push_back(std::move(typed));
        std::deque<ScriptStep> start;
        addWait(start, startAt_, true);
        start.push_back(keyStep("\r"));
        script.steps.insert(script.steps.end(), start.begin(), start.end());
        return script;
    }

    // The steps for one row; `wanted` gets the rows the replay is to give again.
    void add(const TimedRow& t, long long line, std::deque<ScriptStep>& out, std::deque<WantedRow>& wanted) {
        const LogRow& row = *t.row;
        const long long msAfterStart = t.sessionMs;
        lastRecordingMs_ = t.recordingMs;
        if (t.recordingMs > maxReplayMs) fail(line, "the recording time passes 31 days, longer than a replay draws");
        const long long at = startAt_ + msAfterStart;
        const bool wasRecording = recording_;
        const auto key = rowKey(row, recording_, line);
        last_ = row;
        if (compared(row)) wanted.push_back({row, line});
        lastRowAt_ = at;
        if (row.event == "session_over") {
            // On to the pass that ended the session, and that pass's own key poll.
            addWait(out, at + 1 - lastAt_, false);
            lastAt_ = at + 1;
            sessionMinutes_ = sessionMinutesOf(row);
            recording_ = false;
        }
        if (!key) return;
        addWait(out, at - lastAt_, !wasRecording);
        out.push_back(keyStep(*key));
        lastAt_ = at;
    }

    // After the last row taken: up to `until` the pens go on with the clock, unless the
    // recording stood paused; past the log's last event nothing is known. The passes run on
    // from the last key to the last row first: a row no key made (a sweep's end) came in a
    // pass of its own, after that key's.
    void finish(long long untilMs, std::deque<ScriptStep>& out) const {
        if (recording_) addWait(out, lastRowAt_ + std::max(0LL, untilMs - lastRecordingMs_) - lastAt_, false);
    }

    const LogRow& last() const { return last_; }
    long long lastRecordingMs() const { return lastRecordingMs_; }
    bool legacy() const { return legacy_; }
    // Once a session_over row was taken: the minutes the session ran.
    std::optional<double> sessionMinutes() const { return sessionMinutes_; }

private:
    std::optional<double> sessionMinutes_;
    bool legacy_ = false;
    long long startAt_ = 0, startMsOfDay_ = 0, lastAt_ = 0, lastRowAt_ = 0, lastRecordingMs_ = 0;
    bool recording_ = false;
    LogRow last_;
};

// Rows read ahead of the replay's own; a replay keeps a few at most.
constexpr std::size_t maxRowsAhead = 4096;
// A sweep's end is logged by the pass after the one that took the pens past the edge, at
// that pass's reading in hundredths: a replay whose log ends there runs on a pass at a time
// until it has given that row again, for up to a hundredth and that pass.
constexpr int maxPassesOwed = 11;

void noteMismatch(ReplayResult& result, const WantedRow& want, const std::string& what) {
    if (result.penMismatches++ == 0)
        result.firstMismatch = "line " + std::to_string(want.line) + " (" + want.row.event + "): " + what;
}

std::string numberText(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

// The first field in which the replay's row differs from the log's, described; empty when
// none does. The session clock is compared where the log has one.
std::string rowDifference(const LogRow& want, const LogRow& got) {
    const auto differs = [](const char* field, const std::string& a, const std::string& b) {
        return std::string(field) + " is " + a + " in the log, " + b + " in the replay";
    };
    const auto count = [](const LogRow& r) { return r.count ? std::to_string(*r.count) : std::string("empty"); };
    if (got.event != want.event) return differs("the event", want.event, got.event);
    if (got.curve != want.curve) return differs("curve", want.curve, got.curve);
    if (got.count != want.count) return differs("count", count(want), count(got));
    if (got.penX != want.penX) return differs("pen_x", std::to_string(want.penX), std::to_string(got.penX));
    if (got.prevPenX != want.prevPenX) return differs("prev_pen_x", std::to_string(want.prevPenX), std::to_string(got.prevPenX));
    if (got.blackY != want.blackY) return differs("black_y", numberText(want.blackY), numberText(got.blackY));
    if (got.redY != want.redY) return differs("red_y", numberText(want.redY), numberText(got.redY));
    if (want.sessionMs && got.sessionMs != want.sessionMs)
        return differs("session_ms", std::to_string(*want.sessionMs), std::to_string(got.sessionMs.value_or(-1)));
    return {};
}

// The replay's own rows against the log's, as they come.
void compareRow(const LogRow& got, std::deque<WantedRow>& wanted, ReplayResult& result) {
    if (!compared(got)) return;
    if (wanted.empty()) return;  // past the rows taken
    const WantedRow want = std::move(wanted.front());
    wanted.pop_front();
    const std::string difference = rowDifference(want.row, got);
    if (!difference.empty()) noteMismatch(result, want, difference);
}

}  // namespace

ReplayResult replaySession(LogReader& log, std::optional<double> until, const ReplayOutput& output) {
    ReplayResult result;
    if (until && std::isnan(*until)) throw LogError("--until needs a recording time in seconds");
    ReplayScript script(log);
    Timeline timeline(log);
    // The recording time asked for, to the millisecond the log has: a time between two
    // milliseconds takes the rows of the one before it, and one past any log's (even
    // infinity) stands for its end.
    constexpr double pastAnyLogMs = 1e15;
    const std::optional<long long> untilMs =
        until ? std::optional(static_cast<long long>(std::floor(std::min(*until * 1000, pastAnyLogMs) + 1e-6)))
              : std::nullopt;
    RowsUntil rows{untilMs, until, false, std::nullopt};
    std::deque<ScriptStep> pending;
    std::deque<WantedRow> wanted;
    result.rowsTaken = 1;
    bool finished = false;
    int passesOwed = 0;
    // The session's length is known once its end row is read, before the passes reach it.
    FixedSession* session = nullptr;

    ScriptHost host(script.opening(log.settings()));
    host.setStepSource([&]() -> std::optional<ScriptStep> {
        while (pending.empty() && !finished) {
            const TimedRow* row = rows.done ? nullptr : timeline.next();
            if (row && rows.takes(*row)) {
                script.add(*row, log.line(), pending, wanted);
                if (session && script.sessionMinutes()) session->minutes = *script.sessionMinutes();
                ++result.rowsTaken;
                // A row the replay never gives again is a mismatch, not a row to keep for ever.
                if (wanted.size() > maxRowsAhead) {
                    noteMismatch(result, wanted.front(), "the replay made no " + wanted.front().row.event);
                    wanted.pop_front();
                }
                continue;
            }
            // The log tells nothing past its last event, nor a fixed-length session past its end.
            const long long lastMs = rows.sessionOverMs.value_or(script.lastRecordingMs());
            const bool atEnd = !rows.done || rows.sessionOverMs;
            result.untilClamped = atEnd && untilMs && *untilMs > lastMs;
            result.sessionOver = rows.sessionOverMs.has_value();
            const bool stopped = !atEnd && until;  // by --until, before the log's end
            const long long atMs = stopped ? *untilMs : std::min(untilMs.value_or(lastMs), lastMs);
            result.until = stopped ? *until : static_cast<double>(atMs) / 1000;
            script.finish(atMs, pending);
            finished = true;
        }
        if (pending.empty() && !wanted.empty() && passesOwed < maxPassesOwed) {
            ++passesOwed;
            addWait(pending, 1, false);
        }
        if (pending.empty()) return std::nullopt;
        ScriptStep step = std::move(pending.front());
        pending.pop_front();
        return step;
    });

    LogOptions own;
    own.onRow = [&](const LogRow& row) { compareRow(row, wanted, result); };
    FixedSession replayed;
    replayed.saveChart = false;
    ProgramState p(host, own, replayed);
    session = &p.session;
    p.savesOffered = false;
    // The live notes held the program for as long as they played there; the keys after
    // them come at the times the log has.
    p.sound.leaveNotesUnplayed();
    try {
        runFromRunSettings(p);
    } catch (const ProgramEnd&) {
    } catch (const RunTimeError& e) {
        throw LogError(std::string("the recorder stopped with the run-time error \"") + errorMessage(e.code) + "\"");
    }
    if (!finished) result.until = until.value_or(static_cast<double>(script.lastRecordingMs()) / 1000);
    for (const WantedRow& want : wanted) noteMismatch(result, want, "the replay made no " + want.row.event);
    // The rest of the log is read too: a bad line anywhere means nothing is drawn from it.
    while (log.next()) {
    }
    result.screen = host.screen();
    clearFileError();
    bool written = true;
    if (output.skv) written = p.kit.savePcxRegion(*output.skv, 0, 0, screenWidth, savedChartBottom, 0) == 0;
    if (output.png) written = writeScreenPng(result.screen, *output.png, savedChartBottom + 1) && written;
    if (!written) result.writeFailure = lastFileError() ? errorText(lastFileError()) : "the file cannot be written";
    return result;
}

}  // namespace skv
