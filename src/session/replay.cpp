#include "session/replay.h"

#include <cmath>
#include <cstdlib>
#include <deque>

#include "console/runtime_error.h"
#include "host/devices/cp865.h"
#include "host/script/script_host.h"
#include "log/key_names.h"
#include "host/script/png_writer.h"
#include "host/system/system_file.h"
#include "pause/save_dialog.h"
#include "program/driver.h"

namespace skv {

namespace {

// The replay's clock starts this long before the recording, for the typed settings.
constexpr long long leadMs = 1000;

// The minutes of a fixed-length session that ended, from its row.
std::optional<double> sessionMinutesOf(const LogRow& row) {
    const auto text = startField(row, "minutes");
    char* end = nullptr;
    const double minutes = text ? std::strtod(text->c_str(), &end) : 0;
    if (!text || end != text->c_str() + text->size() || !(minutes > 0)) return std::nullopt;
    return minutes;
}

// Whether the chart at `until` contains the row: none after that time, no resume at it
// (the pause's chart is the one wanted). At a save at that time, nothing after the save.
// From the end of a fixed-length session on, the chart is the one it ended with; before
// its minutes, the rows from its end on are not taken (the log's milliseconds may put the
// row a little either side of the minutes).
struct RowsUntil {
    std::optional<double> until;
    bool done = false;

    bool takes(const LogRow& row) {
        if (done) return false;
        if (row.event == "session_over") {
            done = true;
            const auto minutes = sessionMinutesOf(row);
            return !until || (minutes && *until >= *minutes * 60 - 1e-9);
        }
        if (!until) return true;
        if (row.recordingS > *until + 1e-9 || (row.event == "resume" && row.recordingS >= *until - 1e-9)) {
            done = true;
            return false;
        }
        if (row.event == "save" && std::abs(row.recordingS - *until) < 1e-9) done = true;
        return true;
    }
};

// The key that a row's pass read, as the recorder was given it; nothing for rows that no
// key made, and for the keys of the save dialog, which the replay leaves out: the dialog
// draws the chart back as it was, and a replay writes no files but its own.
std::optional<std::string> rowKey(const LogRow& row, bool nothingToSave, long long line) {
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

// A pen row of the log the replay is to give again, with its line.
struct PenRow {
    LogRow row;
    long long line;
};

// The steps of the script that types the log's keys at the times of their passes, made
// row by row as the host asks for them.
class Timeline {
public:
    explicit Timeline(const LogReader& log) {
        const LogRow& start = log.start();
        startMs_ = lastMsOfDay_ = std::llround(start.clock * 1000);
        // Hundredths only: the script's clock has no finer start.
        originMs_ = (startMs_ - leadMs) / 10 * 10;
        last_ = start;
    }

    Script opening(const StartSettings& settings) const {
        Script script;
        script.start = timeOfDayAt(originMs_);
        ScriptStep typed;
        for (const std::string& answer : {settings.minutesEntered, settings.yStepEntered}) {
            for (char c : utf8ToCp865(answer, '?')) typed.keys.push_back(HostKey{std::string(1, c)});
            typed.keys.push_back(HostKey{"\r"});
        }
        script.steps.push_back(std::move(typed));
        return script;
    }

    // The steps for one row; `pens` gets the rows whose pens the replay is to match.
    void add(const LogRow& row, long long line, std::deque<ScriptStep>& out, std::deque<PenRow>& pens) {
        const long long ms = std::llround(row.clock * 1000);
        if (ms < lastMsOfDay_ - msPerDay / 2) ++days_;  // past midnight
        lastMsOfDay_ = ms;
        const long long at = ms + days_ * msPerDay - originMs_;
        if (row.event == "response") (row.curve == "black" ? black_ : red_) = *row.count;
        const auto key = rowKey(row, black_ == 0 && red_ == 0, line);
        last_ = row;
        if (row.event == "session_over") {
            // On to the pass that ended the session, and that pass's own key poll.
            ScriptStep wait;
            wait.kind = ScriptStep::Kind::wait;
            wait.waitMs = at + 1 - lastAt_;
            out.push_back(std::move(wait));
            lastAt_ = at + 1;
            sessionMinutes_ = sessionMinutesOf(row);
        }
        if (!key) return;
        if (at < lastAt_) throw LogError("line " + std::to_string(line) + ": the clock goes back");
        ScriptStep wait;
        wait.kind = ScriptStep::Kind::wait;
        wait.waitMs = at - lastAt_;
        out.push_back(std::move(wait));
        ScriptStep keys;
        keys.keys.push_back(HostKey{*key});
        out.push_back(std::move(keys));
        if (row.event == "response" || row.event == "marker") pens.push_back({row, line});
        lastAt_ = at;
    }

    // After the last row taken: between events the pens go on with the clock, unless the
    // recording stood paused.
    void finish(double until, std::deque<ScriptStep>& out) const {
        const bool paused = last_.event == "pause" || last_.event == "key" || last_.event.rfind("save", 0) == 0 ||
                            last_.event == "session_over";
        if (!paused && until > last_.recordingS) {
            ScriptStep wait;
            wait.kind = ScriptStep::Kind::wait;
            wait.waitMs = std::llround((until - last_.recordingS) * 1000);
            out.push_back(std::move(wait));
        }
    }

    const LogRow& last() const { return last_; }
    // Once a session_over row was taken: the minutes the session ran.
    std::optional<double> sessionMinutes() const { return sessionMinutes_; }

private:
    std::optional<double> sessionMinutes_;
    long long startMs_ = 0, originMs_ = 0, lastAt_ = 0, days_ = 0, lastMsOfDay_ = 0;
    long black_ = 0, red_ = 0;
    LogRow last_;
};

// Rows read ahead of the replay's own; a replay keeps a few at most.
constexpr std::size_t maxPensAhead = 4096;

void noteMismatch(ReplayResult& result, const PenRow& want, const std::string& what) {
    if (result.penMismatches++ == 0) result.firstMismatch = "line " + std::to_string(want.line) + ": " + what;
}

// The replay's own rows against the log's, as they come: where the recorder put the pens
// for each key.
void comparePens(const LogRow& got, std::deque<PenRow>& wanted, ReplayResult& result) {
    if (got.event != "response" && got.event != "marker") return;
    if (wanted.empty() || wanted.front().row.event != got.event) return;
    const PenRow want = std::move(wanted.front());
    wanted.pop_front();
    if (got.penX != want.row.penX || got.prevPenX != want.row.prevPenX || got.blackY != want.row.blackY ||
        got.redY != want.row.redY)
        noteMismatch(result, want,
                     "the pen stood at x " + std::to_string(want.row.penX) + ", the replay at x " + std::to_string(got.penX));
}

}  // namespace

ReplayResult replaySession(LogReader& log, std::optional<double> until, const ReplayOutput& output) {
    ReplayResult result;
    Timeline timeline(log);
    RowsUntil rows{until};
    std::deque<ScriptStep> pending;
    std::deque<PenRow> pens;
    result.rowsTaken = 1;
    bool finished = false;
    // The session's length is known once its end row is read, before the passes reach it.
    FixedSession* session = nullptr;

    ScriptHost host(timeline.opening(log.settings()));
    host.setStepSource([&]() -> std::optional<ScriptStep> {
        while (pending.empty() && !finished) {
            const LogRow* row = rows.done ? nullptr : log.next();
            if (row && rows.takes(*row)) {
                timeline.add(*row, log.line(), pending, pens);
                if (session && timeline.sessionMinutes()) session->minutes = *timeline.sessionMinutes();
                ++result.rowsTaken;
                // A row the replay never gives again is a mismatch, not a row to keep for ever.
                if (pens.size() > maxPensAhead) {
                    noteMismatch(result, pens.front(), "the replay made no " + pens.front().row.event);
                    pens.pop_front();
                }
                continue;
            }
            timeline.finish(until.value_or(timeline.last().recordingS), pending);
            finished = true;
        }
        if (pending.empty()) return std::nullopt;
        ScriptStep step = std::move(pending.front());
        pending.pop_front();
        return step;
    });

    LogOptions own;
    own.onRow = [&](const LogRow& row) { comparePens(row, pens, result); };
    FixedSession replayed;
    replayed.saveChart = false;
    ProgramState p(host, own, replayed);
    session = &p.session;
    try {
        runFromRunSettings(p);
    } catch (const ProgramEnd&) {
    } catch (const RunTimeError& e) {
        throw LogError(std::string("the recorder stopped with the run-time error \"") + errorMessage(e.code) + "\"");
    }
    result.until = until.value_or(timeline.last().recordingS);
    // The rest of the log is read too: a bad line anywhere means nothing is drawn from it.
    while (log.next()) {
    }
    result.screen = host.screen();
    clearFileError();
    bool written = true;
    if (output.skv) written = p.kit.savePcxRegion(*output.skv, 0, 0, screenWidth, savedChartBottom, 0) == 0;
    if (output.png) written = writeScreenPng(result.screen, *output.png, savedChartBottom + 1);
    if (!written) result.writeFailure = lastFileError() ? errorText(lastFileError()) : "the file cannot be written";
    return result;
}

}  // namespace skv
