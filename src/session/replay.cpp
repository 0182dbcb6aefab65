#include "session/replay.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "console/runtime_error.h"
#include "host/devices/cp865.h"
#include "host/script/script_host.h"
#include "log/key_names.h"
#include "host/script/png_writer.h"
#include "pause/save_dialog.h"
#include "program/driver.h"

namespace skv {

namespace {

// The replay's clock starts this long before the recording, for the typed settings.
constexpr long long leadMs = 1000;

// The minutes of a fixed-length session that ended, from its row.
std::optional<double> sessionMinutes(const LogRow& row) {
    const auto text = startField(row, "minutes");
    char* end = nullptr;
    const double minutes = text ? std::strtod(text->c_str(), &end) : 0;
    if (!text || end != text->c_str() + text->size() || !(minutes > 0)) return std::nullopt;
    return minutes;
}

// Which rows the chart at `until` contains: none after that time, no resume at it (the
// pause's chart is the one wanted), and at a save at that time, nothing after the save.
// From the end of a fixed-length session on, the chart is the one it ended with.
std::size_t rowsUntil(const SessionRecord& record, double until) {
    std::size_t n = 0;
    for (; n < record.rows.size(); ++n) {
        const LogRow& row = record.rows[n];
        if (row.event == "session_over") {
            // The log's milliseconds may put the row a little either side of the minutes.
            const auto minutes = sessionMinutes(row);
            return minutes && until >= *minutes * 60 - 1e-9 ? n + 1 : n;
        }
        if (row.recordingS > until + 1e-9) break;
        if (row.event == "resume" && row.recordingS >= until - 1e-9 && n > 0) break;
        if (row.event == "save" && std::abs(row.recordingS - until) < 1e-9) return n + 1;
    }
    return n;
}

// The key that a row's pass read, as the recorder was given it; nothing for rows that no
// key made, and for the keys of the save dialog, which the replay leaves out: the dialog
// draws the chart back as it was, and a replay writes no files but its own.
std::optional<std::string> rowKey(const LogRow& row, bool nothingToSave, int line) {
    std::string name;
    if (row.event == "response" || row.event == "marker" || row.event == "resume" || row.event == "key") {
        name = row.detail;
    } else if (row.event == "pause") {
        if (row.detail == "first pass") return std::nullopt;
        name = "p";
    } else if (row.event == "end" && row.detail == "Esc") {
        return std::string("\x1b");  // so the last pass draws what the live one did
    } else {
        return std::nullopt;
    }
    std::optional<std::string> bytes = keyBytes(name);
    if (!bytes) throw LogError("line " + std::to_string(line) + ": '" + name + "' names no key");
    if (*bytes == "s" && row.event == "key" && !nothingToSave) return std::nullopt;
    if (*bytes == "\x1b") return std::nullopt;  // only an end row ends the replay
    return bytes;
}

struct Timeline {
    Script script;
    std::vector<std::size_t> keyRows;  // the rows whose keys the script types
    FixedSession session;               // set when the session ended at its minutes
};

Timeline buildTimeline(const SessionRecord& record, std::size_t taken, double until) {
    const LogRow& start = record.rows.front();
    const auto minutes = startField(start, "minutes_entered");
    const auto yStep = startField(start, "y_step_entered");
    if (!minutes || !yStep) throw LogError("line " + std::to_string(record.lines.front()) + ": the start row lacks the run settings");
    Timeline t;
    const long long startMs = std::llround(start.clock * 1000);
    // Hundredths only: the script's clock has no finer start.
    const long long originMs = (startMs - leadMs) / 10 * 10;
    t.script.start = timeOfDayAt(originMs);
    ScriptStep settings;
    for (const std::string& typed : {*minutes, *yStep}) {
        for (char c : utf8ToCp865(typed, '?')) settings.keys.push_back(HostKey{std::string(1, c)});
        settings.keys.push_back(HostKey{"\r"});
    }
    t.script.steps.push_back(std::move(settings));

    long long lastAt = 0, days = 0, lastMsOfDay = startMs;
    long black = 0, red = 0;
    const LogRow* last = &start;
    for (std::size_t i = 1; i < taken; ++i) {
        const LogRow& row = record.rows[i];
        long long ms = std::llround(row.clock * 1000);
        if (ms < lastMsOfDay - msPerDay / 2) ++days;  // past midnight
        lastMsOfDay = ms;
        const long long at = ms + days * msPerDay - originMs;
        if (row.event == "response") (row.curve == "black" ? black : red) = *row.count;
        const auto key = rowKey(row, black == 0 && red == 0, record.lines[i]);
        last = &row;
        if (row.event == "session_over") {
            // On to the pass that ended the session, and that pass's own key poll.
            ScriptStep wait;
            wait.kind = ScriptStep::Kind::wait;
            wait.waitMs = at + 1 - lastAt;
            t.script.steps.push_back(std::move(wait));
            t.session.minutes = sessionMinutes(row).value_or(0);
            t.session.saveChart = false;
            lastAt = at + 1;
        }
        if (!key) continue;
        if (at < lastAt) throw LogError("line " + std::to_string(record.lines[i]) + ": the clock goes back");
        ScriptStep wait;
        wait.kind = ScriptStep::Kind::wait;
        wait.waitMs = at - lastAt;
        t.script.steps.push_back(std::move(wait));
        ScriptStep keys;
        keys.keys.push_back(HostKey{*key});
        t.script.steps.push_back(std::move(keys));
        t.keyRows.push_back(i);
        lastAt = at;
    }
    // Between events the pens go on with the clock, unless the recording stood paused.
    const bool paused = last->event == "pause" || last->event == "key" || last->event.rfind("save", 0) == 0 ||
                        last->event == "session_over";
    if (!paused && until > last->recordingS) {
        ScriptStep wait;
        wait.kind = ScriptStep::Kind::wait;
        wait.waitMs = std::llround((until - last->recordingS) * 1000);
        t.script.steps.push_back(std::move(wait));
    }
    return t;
}

// The replay's own rows against the log's: where the recorder put the pens for each key.
void comparePens(const SessionRecord& record, const Timeline& t, const std::string& replayed, ReplayResult& result) {
    SessionRecord own;
    try {
        own = parseSessionLog(replayed);
    } catch (const LogError&) {
        return;
    }
    std::size_t j = 1;
    for (std::size_t i : t.keyRows) {
        const LogRow& want = record.rows[i];
        if (want.event != "response" && want.event != "marker") continue;
        while (j < own.rows.size() && own.rows[j].event != want.event) ++j;
        if (j >= own.rows.size()) break;
        const LogRow& got = own.rows[j++];
        if (got.penX != want.penX || got.prevPenX != want.prevPenX || got.blackY != want.blackY || got.redY != want.redY) {
            if (result.penMismatches++ == 0)
                result.firstMismatch = "line " + std::to_string(record.lines[i]) + ": the pen stood at x " +
                                       std::to_string(want.penX) + ", the replay at x " + std::to_string(got.penX);
        }
    }
}

}  // namespace

ReplayResult replaySession(const SessionRecord& record, std::optional<double> until, const ReplayOutput& output) {
    ReplayResult result;
    result.until = until.value_or(record.rows.back().recordingS);
    const std::size_t taken = rowsUntil(record, result.until);
    result.rowsTaken = taken;
    const Timeline timeline = buildTimeline(record, taken, result.until);

    ScriptHost host(timeline.script);
    LogOptions own;
    own.keepInMemory = true;
    ProgramState p(host, own, timeline.session);
    try {
        runFromRunSettings(p);
    } catch (const ProgramEnd&) {
    } catch (const RunTimeError& e) {
        throw LogError(std::string("the recorder stopped with the run-time error \"") + errorMessage(e.code) + "\"");
    }
    result.screen = host.screen();
    comparePens(record, timeline, p.log.memory(), result);
    errno = 0;
    bool written = true;
    if (output.skv) written = p.kit.savePcxRegion(*output.skv, 0, 0, screenWidth, savedChartBottom, 0) == 0;
    if (output.png) written = writeScreenPng(result.screen, *output.png, savedChartBottom + 1);
    if (!written) result.writeFailure = errno ? std::strerror(errno) : "the file cannot be written";
    return result;
}

}  // namespace skv
