#include "session/replay.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "console/runtime_error.h"
#include "host/devices/cp865.h"
#include "host/script/png_writer.h"
#include "host/script/script_host.h"
#include "log/key_names.h"
#include "pause/save_dialog.h"
#include "program/driver.h"
#include "session/row_time.h"

namespace skv {

namespace {

// A log of 1.1 has no session clock: its clock readings stand in, and the replay's clock
// starts this long before the recording, for the typed settings.
constexpr long long leadMs = 1000;
// recording_s and session_ms are both written to the millisecond.
constexpr long long clockToleranceMs = 1;
// The replay's work grows with the recording time (a pass for every column and every
// second shown); a month of it takes some seconds, and no observer records for longer.
constexpr double maxReplaySeconds = 31 * 86400.0;

[[noreturn]] void fail(int line, const std::string& message) {
    throw LogError("line " + std::to_string(line) + ": " + message);
}

// Which rows the chart at `until` contains: none after that time, no resume at it (the
// pause's chart is the one wanted), and at a save at that time, nothing after the save.
std::size_t rowsUntil(const SessionRecord& record, double until) {
    std::size_t n = 0;
    for (; n < record.rows.size(); ++n) {
        const LogRow& row = record.rows[n];
        if (row.recordingS > until + 1e-9) break;
        if (row.event == "resume" && row.recordingS >= until - 1e-9 && n > 0) break;
        if (row.event == "save" && std::abs(row.recordingS - until) < 1e-9) return n + 1;
    }
    return n;
}

// The milliseconds since midnight of a row's wall time ("2026-01-31T12:00:00.000+01:00").
long long wallMsOfDay(const LogRow& row) {
    int h = 0, m = 0, s = 0, ms = 0;
    if (row.time.size() < 23 || std::sscanf(row.time.c_str() + 11, "%2d:%2d:%2d.%3d", &h, &m, &s, &ms) != 4) return 0;
    return ((h * 60LL + m) * 60 + s) * 1000 + ms;
}

// Each row's session millisecond: its own column, or in a log of 1.1 its wall time after
// the start row's, from a start the lead before the recording's.
class SessionTimes {
public:
    explicit SessionTimes(const LogRow& start) : start_(start), legacy_(!start.sessionMs) {
        const long long ms = wallMsOfDay(start) - (legacy_ ? leadMs : *start.sessionMs);
        startMsOfDay_ = (ms % msPerDay + msPerDay) % msPerDay;
    }
    bool legacy() const { return legacy_; }
    long long startMsOfDay() const { return startMsOfDay_; }
    long long at(const LogRow& row) const {
        return legacy_ ? leadMs + msAfterStart(start_, row) : *row.sessionMs;
    }

private:
    const LogRow& start_;
    bool legacy_;
    long long startMsOfDay_ = 0;
};

// The key a row's pass acted on, as far as the chart is concerned; nothing for rows that
// change nothing the replay draws (keys that are no command, saves, sweep ends, which the
// recorder makes of itself). Throws for an event the recording could not have made.
std::optional<std::string> rowKey(const LogRow& row, bool& recording, int line) {
    const auto named = [&](std::initializer_list<const char*> allowed) {
        const std::optional<std::string> bytes = keyBytes(row.detail);
        for (const char* key : allowed)
            if (bytes && *bytes == key) return *bytes;
        fail(line, "the " + row.event + " row names the key '" + row.detail + "', which makes no " + row.event);
    };
    const std::string& e = row.event;
    if (e == "response" || e == "marker" || (e == "pause" && row.detail != "first pass")) {
        if (!recording) fail(line, "a " + e + " while the recording stood paused");
        if (e == "pause") {
            recording = false;
            return named({"p"});
        }
        if (e == "marker") return named({row.curve == "red" ? "m" : "f"});
        return row.curve == "black" ? named({"s"}) : named({"x", "+"});
    }
    if (e == "resume") {
        if (recording) fail(line, "a resume while recording");
        recording = true;
        return named({"\r", "p"});
    }
    // The pause's test text is drawn on the chart; every other key there changes nothing
    // the chart shows, and the save dialog draws the chart back as it was.
    if (e == "key" && !recording && row.detail == "l") return std::string("l");
    if (e == "end" && recording && row.detail == "Esc") return std::string("\x1b");  // its pass draws the status line
    return std::nullopt;
}

struct Timeline {
    Script script;
    std::vector<std::size_t> compared;  // rows the replay's own log must repeat
};

bool comparedEvent(const std::string& e) {
    return e == "response" || e == "marker" || e == "pause" || e == "resume" || e == "sweep";
}

void addWait(Script& script, long long ms, bool skip) {
    if (ms <= 0) return;
    ScriptStep wait;
    wait.kind = skip ? ScriptStep::Kind::skip : ScriptStep::Kind::wait;
    wait.waitMs = ms;
    script.steps.push_back(std::move(wait));
}

Timeline buildTimeline(const SessionRecord& record, std::size_t taken, double until) {
    const LogRow& start = record.rows.front();
    const auto minutes = startField(start, "minutes_entered");
    const auto yStep = startField(start, "y_step_entered");
    if (!minutes || !yStep) fail(record.lines.front(), "the start row lacks the run settings");
    SessionTimes times(start);
    Timeline t;
    t.script.start = timeOfDayAt(times.startMsOfDay());
    ScriptStep settings;
    for (const std::string& typed : {*minutes, *yStep}) {
        for (char c : utf8ToCp865(typed, '?')) settings.keys.push_back(HostKey{std::string(1, c)});
        settings.keys.push_back(HostKey{"\r"});
    }
    // The last Enter is the one the recording started at.
    settings.keys.pop_back();
    t.script.steps.push_back(std::move(settings));
    long long lastAt = 0;
    const long long startAt = times.at(start);
    addWait(t.script, startAt, true);
    t.script.steps.push_back(ScriptStep{ScriptStep::Kind::keys, {HostKey{"\r"}}, 0, {}, false});
    lastAt = std::max(lastAt, startAt);

    bool recording = false;
    long long lastRowAt = startAt;
    double lastRecording = start.recordingS;
    for (std::size_t i = 1; i < taken; ++i) {
        const LogRow& row = record.rows[i];
        const int line = record.lines[i];
        const long long at = times.at(row);
        if (at < lastRowAt) fail(line, "the session clock goes back");
        if (row.recordingS > maxReplaySeconds)
            fail(line, "the recording time passes 31 days, longer than a replay draws");
        const bool wasRecording = recording;
        const auto key = rowKey(row, recording, line);
        // While recording, the recording time runs with the session clock; while paused it stands.
        const long long recordedMs = std::llround((row.recordingS - lastRecording) * 1000);
        const long long expectedMs = wasRecording ? at - lastRowAt : 0;
        if (std::llabs(recordedMs - expectedMs) > clockToleranceMs)
            fail(line, "recording_s moves by " + std::to_string(recordedMs) + " ms where the " +
                           (times.legacy() ? "clock" : "session clock") + " gives " + std::to_string(expectedMs) +
                           " ms: the log's clocks disagree");
        lastRowAt = at;
        lastRecording = row.recordingS;
        if (comparedEvent(row.event) && !(row.event == "pause" && row.detail == "first pass")) t.compared.push_back(i);
        if (!key) continue;
        addWait(t.script, at - lastAt, !wasRecording);
        t.script.steps.push_back(ScriptStep{ScriptStep::Kind::keys, {HostKey{*key}}, 0, {}, false});
        lastAt = at;
    }
    // Between events the pens go on with the clock, unless the recording stood paused.
    const double last = record.rows[taken - 1].recordingS;
    if (recording && until > last) addWait(t.script, std::llround((until - last) * 1000), false);
    return t;
}

std::string numberText(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

// The first field in which the replay's row differs from the log's, described; empty when none does.
std::string rowDifference(const LogRow& want, const LogRow& got, bool compareClock) {
    const auto differs = [](const char* field, const std::string& a, const std::string& b) {
        return std::string(field) + " is " + a + " in the log, " + b + " in the replay";
    };
    if (got.event != want.event) return differs("the event", want.event, got.event);
    if (got.curve != want.curve) return differs("curve", want.curve, got.curve);
    if (got.count != want.count)
        return differs("count", want.count ? std::to_string(*want.count) : "empty", got.count ? std::to_string(*got.count) : "empty");
    if (got.penX != want.penX) return differs("pen_x", std::to_string(want.penX), std::to_string(got.penX));
    if (got.prevPenX != want.prevPenX) return differs("prev_pen_x", std::to_string(want.prevPenX), std::to_string(got.prevPenX));
    if (got.blackY != want.blackY) return differs("black_y", numberText(want.blackY), numberText(got.blackY));
    if (got.redY != want.redY) return differs("red_y", numberText(want.redY), numberText(got.redY));
    if (compareClock && got.sessionMs != want.sessionMs)
        return differs("session_ms", std::to_string(want.sessionMs.value_or(-1)), std::to_string(got.sessionMs.value_or(-1)));
    return {};
}

void compareRows(const SessionRecord& record, const Timeline& t, const std::vector<LogRow>& own, bool compareClock,
                 ReplayResult& result) {
    std::vector<const LogRow*> replayed;
    for (const LogRow& row : own)
        if (comparedEvent(row.event) && !(row.event == "pause" && row.detail == "first pass")) replayed.push_back(&row);
    for (std::size_t k = 0; k < t.compared.size(); ++k) {
        const std::size_t i = t.compared[k];
        const std::string difference =
            k < replayed.size() ? rowDifference(record.rows[i], *replayed[k], compareClock)
                                : "the replay has no " + record.rows[i].event + " row there";
        if (difference.empty()) continue;
        if (result.penMismatches++ == 0)
            result.firstMismatch = "line " + std::to_string(record.lines[i]) + " (" + record.rows[i].event + "): " + difference;
    }
}

}  // namespace

ReplayResult replaySession(const SessionRecord& record, std::optional<double> until, const ReplayOutput& output) {
    ReplayResult result;
    const double last = record.rows.back().recordingS;
    result.until = until.value_or(last);
    if (std::isnan(result.until) || result.until < 0) throw LogError("--until needs a recording time in seconds");
    // The log tells nothing past its last event.
    if (result.until > last) {
        result.untilClamped = until.has_value();
        result.until = last;
    }
    const std::size_t taken = rowsUntil(record, result.until);
    result.rowsTaken = taken;
    const Timeline timeline = buildTimeline(record, taken, result.until);

    ScriptHost host(timeline.script);
    std::vector<LogRow> own;
    LogOptions options;
    options.onRow = [&own](const LogRow& row) { own.push_back(row); };
    ProgramState p(host, options);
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
    result.screen = host.screen();
    compareRows(record, timeline, own, record.rows.front().sessionMs.has_value(), result);
    errno = 0;
    bool written = true;
    if (output.skv) written = p.kit.savePcxRegion(*output.skv, 0, 0, screenWidth, savedChartBottom, 0) == 0;
    if (output.png) written = writeScreenPng(result.screen, *output.png, savedChartBottom + 1);
    if (!written) result.writeFailure = errno ? std::strerror(errno) : "the file cannot be written";
    return result;
}

}  // namespace skv
