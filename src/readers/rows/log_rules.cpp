#include "readers/rows/log_rules.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>

#include "console/runtime_error.h"
#include "host/host.h"
#include "log/key_names.h"
#include "readers/rows/log_fields.h"
#include "recorder/session_events.h"
#include "state/recorder_state.h"

namespace skv {

namespace {

// Recording time and the clock come from the same readings: they may differ by the
// rounding of one millisecond, no more.
constexpr long long clockSlackMs = 1;
// The time of day is worked out from the session clock: only its rounding may part them.
constexpr long long clockDriftMs = 1000;

[[noreturn]] void fail(const std::string& message) { throw LogError(message); }

long long ms(double seconds) { return std::llround(seconds * 1000); }

std::string seconds(long long ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", ms / 1000.0);
    return text;
}

std::string number(Single value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

bool isEndCause(const std::string& detail) {
    for (EndCause cause : {EndCause::escape, EndCause::windowClosed, EndCause::interrupt, EndCause::terminate,
                           EndCause::hangup, EndCause::logoff, EndCause::shutdown, EndCause::inputEnded})
        if (detail == endCauseText(ProgramEnd{0, cause, {}})) return true;
    return detail.rfind(endCauseText(ProgramEnd{0, EndCause::runtimeError, {}}), 0) == 0;
}

long long wallClockMs(const LogRow& row) {
    const std::optional<LogTime> time = logTime(row.time);
    if (!time) fail("the time '" + row.time.substr(0, 40) + "' is no date and time");
    return time->utcMs;
}

bool isKeyName(const std::string& detail) {
    const std::optional<std::string> bytes = keyBytes(detail);
    return bytes && keyName(*bytes) == detail;
}

// What the row says, whatever came before: the curve and count a response and a marker
// have and nothing else has, and the detail each event gives.
void checkDetail(const LogRow& row) {
    const std::string& e = row.event;
    const bool pen = e == "response" || e == "marker";
    if (pen && (row.curve.empty() || !row.count)) fail("a " + e + " without its curve and count");
    if (!pen && (!row.curve.empty() || row.count)) fail("a " + e + " row with a curve or count");
    const std::string& d = row.detail;
    bool ok = true;
    if (e == "response") ok = row.curve == "black" ? d == "s" : d == "x" || d == "+";
    else if (e == "marker") ok = d == (row.curve == "black" ? "f" : "m");
    else if (e == "pause") ok = d == "first pass" || d == "p";
    else if (e == "resume") ok = d == "enter" || d == "p";
    else if (e == "sweep") ok = d.empty();
    else if (e == "key") ok = isKeyName(d);
    else if (e == "save") ok = d.size() > 4 && d.ends_with(".skv");
    else if (e == "end") ok = isEndCause(d);
    else if (e == "session_over") ok = d.rfind("minutes=", 0) == 0 && d.size() > 8;
    if (!ok) fail((e == "end" ? "an " : "a ") + e + (row.curve.empty() ? "" : " of the " + row.curve + " curve") + " cannot have the detail '" +
                  d.substr(0, 40) + "'");
    if (pen && (row.penX > chartRightX || row.prevPenX > chartRightX))
        fail("a " + e + " right of the chart's edge (pen_x " + std::to_string(row.penX) + ")");
}

}  // namespace

RecordingRules::RecordingRules(const LogRow& start, const StartSettings& settings) : yStep_(settings.yStep) {
    if (start.sweep != 1 || start.recordingS != 0 || !start.curve.empty() || start.count || start.penX != chartLeftX ||
        start.prevPenX != chartLeftX || start.blackY != penStartY || start.redY != penStartY)
        fail("the start row is not that of a new recording (sweep 1, recording_s 0, the pens at 90 and 390)");
    startClockMs_ = ms(start.clock);
    startWallMs_ = wallClockMs(start);
    startSessionMs_ = start.sessionMs.value_or(0);
}

void RecordingRules::check(const LogRow& row) {
    if (phase_ == Phase::ended) fail("a row after the end row");
    if (row.event == "start") fail("a second start row");
    checkDetail(row);
    checkPhase(row);
    checkTimes(row);
    if (row.sweep != sweep_ + (row.event == "sweep" ? 1 : 0)) fail("the sweep number does not follow on");
    checkCounts(row);
    checkHeights(row);
    moveOn(row);
}

void RecordingRules::checkPhase(const LogRow& row) const {
    const std::string& e = row.event;
    if (e == "end") return;
    if (phase_ == Phase::starting) {
        if (e != "pause" || row.detail != "first pass") fail("a " + e + " before the pause every recording begins in");
        return;
    }
    if (e == "pause" && row.detail == "first pass") fail("a second first pause");
    if (phase_ == Phase::over) {
        if (e != "key") fail("a " + e + " after the session was over");
        return;
    }
    const bool recording = e == "response" || e == "marker" || e == "sweep" || e == "pause" || e == "session_over";
    const bool paused = e == "resume" || e.rfind("save", 0) == 0;
    if (recording && phase_ != Phase::recording) fail("a " + e + " while paused");
    if (paused && phase_ != Phase::paused) fail("a " + e + " while recording");
    if (e == "sweep" && (row.penX != chartLeftX || row.prevPenX != chartLeftX))
        fail("a sweep that does not put the pens back at x 90");
}

void RecordingRules::checkTimes(const LogRow& row) {
    const long long recording = ms(row.recordingS);
    const long long clock = ms(row.clock);
    if (recording < recordingMs_) fail("the recording time goes back (rows out of order)");
    long long session;
    if (row.sessionMs) {
        session = *row.sessionMs - startSessionMs_;
        // The time of day is the session clock's, from the start row's on.
        long long off = ((clock - startClockMs_ - session) % msPerDay + msPerDay) % msPerDay;
        if (off > msPerDay / 2) off -= msPerDay;
        if (std::llabs(off) > clockDriftMs)
            fail("the clock and the session clock disagree (the clock is " + seconds(off) + " s off)");
    } else {
        // Without a session clock the time of day stands in for it, and the row's date
        // decides how many midnights passed: the nearest whole number of days between the
        // wall clock's time since the start and the time of day's, so that a pause over a
        // night of more than twelve hours, or of days, keeps its length.
        const long long sinceStart = clock - startClockMs_;
        const long long wallSinceStart = wallClockMs(row) - startWallMs_;
        const long long lead = wallSinceStart - sinceStart + msPerDay / 2;
        const long long days = lead >= 0 ? lead / msPerDay : -((msPerDay - 1 - lead) / msPerDay);
        session = sinceStart + days * msPerDay;
    }
    if (session < sessionClockMs_) fail(row.sessionMs ? "the session clock goes back" : "the clock goes back");
    const long long moved = recording - recordingMs_, passed = session - sessionClockMs_;
    if (phase_ != Phase::recording && moved != 0)
        fail("the recording time moves while paused (recording_s " + seconds(recording) + " after " +
             seconds(recordingMs_) + ")");
    if (phase_ == Phase::recording && std::llabs(moved - passed) > clockSlackMs)
        fail("the recording time and the clock disagree (recording_s moves by " + seconds(moved) +
             " s, the clock by " + seconds(passed) + " s)");
    recordingMs_ = recording;
    sessionClockMs_ = session;
}

void RecordingRules::checkCounts(const LogRow& row) {
    if (!row.count) return;
    std::int64_t& count = row.curve == "black" ? blackCount_ : redCount_;
    const std::int64_t wanted = count + (row.event == "response" ? 1 : 0);
    if (*row.count != wanted)
        fail("the " + row.curve + " count does not follow on (" + std::to_string(wanted) + " after " +
             std::to_string(count) + ")");
    count = wanted;
}

void RecordingRules::checkHeights(const LogRow& row) {
    // An end that a run-time error made may come between a pen's move and its row.
    if (row.event == "end") return;
    Single black = blackY_, red = redY_;
    if (row.event == "response") {
        Single& y = row.curve == "black" ? black : red;
        y = static_cast<Single>(static_cast<double>(y) - 1 - yStep_);
    } else if (row.event == "sweep") {
        black = static_cast<Single>(static_cast<double>(black) - sweepLift);
        red = static_cast<Single>(static_cast<double>(red) - sweepLift);
    }
    for (const auto& [name, want, got] : {std::tuple{"black_y", black, row.blackY}, std::tuple{"red_y", red, row.redY}})
        if (static_cast<double>(want) != got)
            fail("the " + std::string(name) + " " + number(static_cast<Single>(got)) +
                 " is not where the rows before put the pen (" + number(want) + ")");
    blackY_ = black;
    redY_ = red;
}

void RecordingRules::moveOn(const LogRow& row) {
    sweep_ = row.sweep;
    const std::string& e = row.event;
    if (e == "end") phase_ = Phase::ended;
    else if (e == "pause") phase_ = Phase::paused;
    else if (e == "resume") phase_ = Phase::recording;
    else if (e == "session_over") phase_ = Phase::over;
}

}  // namespace skv
