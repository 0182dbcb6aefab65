/*
 * Tests a log's rows one after another against the recording they claim to continue. The
 * constructor takes the start row as the zero point of the clocks; check() then runs each later
 * row through its detail, phase, times, sweep, count and pen heights, and throws LogError at the
 * first mismatch. The checks compare with the state the row before left, so rows must come in log
 * order. Phase and sweep move on last, while times, counts and heights are stored as their own
 * check succeeds, so an object that has thrown no longer stands at a whole row.
 */
#include "readers/rows/log_rules.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "console/runtime_error.h"
#include "host/host.h"
#include "log/key_names.h"
#include "readers/rows/log_fields.h"
#include "recorder/session_events.h"
#include "state/recorder_state.h"

namespace skv {

using namespace std::string_view_literals;

namespace {

// Recording time and the clock come from the same readings: they may differ by the
// rounding of one millisecond, no more.
constexpr long long clockSlackMs = 1;
// The time of day is worked out from the session clock: only its rounding may part them.
constexpr long long clockDriftMs = 1000;

[[noreturn]] void fail(const std::string& message) { throw LogError(message); }

// Rounds instead of truncating: 1.005 * 1000 comes out just under 1005 in binary and would lose a
// millisecond.
long long ms(double seconds) { return std::llround(seconds * 1000); }

std::string seconds(long long ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", ms / 1000.0);
    return text;
}

// Nine significant digits tell any two single-precision values apart, so a message never shows two
// different heights alike.
std::string number(Single value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

bool isEndCause(const std::string& detail) {
    for (EndCause cause : {EndCause::escape, EndCause::windowClosed, EndCause::interrupt, EndCause::terminate,
                           EndCause::hangup, EndCause::logoff, EndCause::shutdown, EndCause::inputEnded})
        if (detail == endCauseText(ProgramEnd{0, cause, {}})) return true;
    // Compared as a prefix only, so the text of a run-time error may go on after the part built
    // here.
    return detail.rfind(endCauseText(ProgramEnd{0, EndCause::runtimeError, {}}), 0) == 0;
}

long long wallClockMs(const LogRow& row) {
    const std::optional<LogTime> time = logTime(row.time);
    if (!time) fail("the time '" + row.time.substr(0, 40) + "' is no date and time");
    return time->utcMs;
}

// Goes from name to bytes and back: a spelling that can be read but is not the one keyName gives
// for those bytes is refused.
bool isKeyName(const std::string& detail) {
    const std::optional<std::string> bytes = keyBytes(detail);
    return bytes && keyName(*bytes) == detail;
}

// What the row says, whatever came before: the curve and count a response and a marker
// have and nothing else has, and the detail each event gives.
void checkDetail(const LogRow& row, LogEvent event) {
    const std::string& e = row.event;
    const bool pen = event == LogEvent::response || event == LogEvent::marker;
    if (pen && (row.curve.empty() || !row.count)) fail("a " + e + " without its curve and count");
    if (!pen && (!row.curve.empty() || row.count)) fail("a " + e + " row with a curve or count");
    const std::string& d = row.detail;
    bool ok = true;
    switch (event) {
        case LogEvent::response: ok = row.curve == "black"sv ? d == "s"sv : d == "x"sv || d == "+"sv; break;
        case LogEvent::marker: ok = d == (row.curve == "black"sv ? "f"sv : "m"sv); break;
        case LogEvent::pause: ok = d == "first pass"sv || d == "p"sv; break;
        case LogEvent::resume: ok = d == "enter"sv || d == "p"sv; break;
        case LogEvent::sweep: ok = d.empty(); break;
        case LogEvent::key: ok = isKeyName(d); break;
        case LogEvent::save: ok = d.size() > 4 && d.ends_with(".skv"); break;
        case LogEvent::end: ok = isEndCause(d); break;
        // "minutes=" is 8 characters long, so the size test asks for at least one character after
        // it; what that is goes unchecked.
        case LogEvent::sessionOver: ok = d.rfind("minutes=", 0) == 0 && d.size() > 8; break;
        case LogEvent::start:
        case LogEvent::saveFailed:
        case LogEvent::saveCancelled: break;
    }
    if (!ok) fail((event == LogEvent::end ? "an " : "a ") + e + (row.curve.empty() ? "" : " of the " + row.curve + " curve") + " cannot have the detail '" +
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
    // Later session times are taken relative to this one, so the session clock need not begin at
    // 0.
    startSessionMs_ = start.sessionMs.value_or(0);
}

void RecordingRules::check(const LogRow& row, const Read& read) {
    const LogEvent event = read.event;
    if (phase_ == Phase::ended) fail("a row after the end row");
    if (event == LogEvent::start) fail("a second start row");
    checkDetail(row, event);
    checkPhase(row, event);
    checkTimes(row, read);
    if (row.sweep != sweep_ + (event == LogEvent::sweep ? 1 : 0)) fail("the sweep number does not follow on");
    checkCounts(row, read);
    checkHeights(row, read);
    moveOn(row, event);
}

void RecordingRules::checkPhase(const LogRow& row, LogEvent event) const {
    const std::string& e = row.event;
    // An end is let through from whatever phase the recording is in, even before its first pause.
    if (event == LogEvent::end) return;
    const bool firstPause = event == LogEvent::pause && row.detail == "first pass"sv;
    if (phase_ == Phase::starting) {
        if (!firstPause) fail("a " + e + " before the pause every recording begins in");
        return;
    }
    if (firstPause) fail("a second first pause");
    if (phase_ == Phase::over) {
        if (event != LogEvent::key) fail("a " + e + " after the session was over");
        return;
    }
    // A key is in neither of the two groups, so it passes both while recording and while paused.
    const bool recording = event == LogEvent::response || event == LogEvent::marker || event == LogEvent::sweep ||
                           event == LogEvent::pause || event == LogEvent::sessionOver;
    const bool paused = event == LogEvent::resume || event == LogEvent::save || event == LogEvent::saveFailed ||
                        event == LogEvent::saveCancelled;
    if (recording && phase_ != Phase::recording) fail("a " + e + " while paused");
    if (paused && phase_ != Phase::paused) fail("a " + e + " while recording");
    if (event == LogEvent::sweep && (row.penX != chartLeftX || row.prevPenX != chartLeftX))
        fail("a sweep that does not put the pens back at x 90");
}

void RecordingRules::checkTimes(const LogRow& row, const Read& read) {
    const long long recording = read.recordingMs;
    const long long clock = read.clockMs;
    if (recording < recordingMs_) fail("the recording time goes back (rows out of order)");
    long long session;
    if (row.sessionMs) {
        session = *row.sessionMs - startSessionMs_;
        // The time of day is the session clock's, from the start row's on.
        long long off = dayRemainder(clock - startClockMs_ - session);
        // The remainder is never negative, so a clock slightly behind shows up as almost a whole
        // day: 5 ms behind gives a day less 5 ms. Taking a day off the upper half turns that back
        // into -5, which the drift limit accepts.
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
        // The half day added makes the floor division below round to the nearest day. From 23:00
        // to 01:00 the next day, sinceStart is -22 h and wallSinceStart 2 h, so lead is 2 + 22 +
        // 12 = 36 h, days is 1 and session becomes 2 h. The second branch floors a negative lead,
        // which plain division would round towards zero.
        const long long lead = wallSinceStart - sinceStart + msPerDay / 2;
        const long long days = lead >= 0 ? lead / msPerDay : -((msPerDay - 1 - lead) / msPerDay);
        session = sinceStart + days * msPerDay;
    }
    if (session < sessionClockMs_) fail(row.sessionMs ? "the session clock goes back" : "the clock goes back");
    // Both are steps since the row before, and phase_ is still the phase that row left. A pause
    // row is therefore measured as recording time, and a resume row as paused time, in which the
    // session clock may run but the recording time may not.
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

long long RecordingRules::dayRemainder(long long ms) {
    // Row after row falls in the same day: the days found for the row before are tried
    // first, which spares two divisions a row.
    long long remainder = ms + dayShiftMs_;
    if (remainder < 0 || remainder >= msPerDay) {
        // The % of a negative number is negative or zero in C++, so a day is added and the modulo
        // taken again. The shift kept is a whole number of days, which makes it valid for other
        // times in the same day.
        remainder = (ms % msPerDay + msPerDay) % msPerDay;
        dayShiftMs_ = remainder - ms;
    }
    return remainder;
}

void RecordingRules::checkCounts(const LogRow& row, const Read& read) {
    if (!row.count) return;
    std::int64_t& count = read.curve == LogCurve::black ? blackCount_ : redCount_;
    // A response counts itself, while a marker repeats the count its curve already has: after 3
    // black responses a marker carries 3 and the next response 4.
    const std::int64_t wanted = count + (read.event == LogEvent::response ? 1 : 0);
    if (*row.count != wanted)
        fail("the " + row.curve + " count does not follow on (" + std::to_string(wanted) + " after " +
             std::to_string(count) + ")");
    count = wanted;
}

void RecordingRules::checkHeights(const LogRow& row, const Read& read) {
    // An end that a run-time error made may come between a pen's move and its row.
    if (read.event == LogEvent::end) return;
    // Works on copies, so the stored heights change only when both pens match the row.
    Single black = blackY_, red = redY_;
    if (read.event == LogEvent::response) {
        Single& y = read.curve == LogCurve::black ? black : red;
        // Y falls as the pen climbs: with a Y step of 4, a response takes the pen from 390 to 385.
        // The sum is made in double and rounded to Single once per response; rounding at other
        // points could give a different last digit and fail the exact comparison below.
        y = static_cast<Single>(static_cast<double>(y) - 1 - yStep_);
    } else if (read.event == LogEvent::sweep) {
        black = static_cast<Single>(static_cast<double>(black) - sweepLift);
        red = static_cast<Single>(static_cast<double>(red) - sweepLift);
    }
    const auto misplaced = [](const char* name, Single want, double got) {
        fail("the " + std::string(name) + " " + number(static_cast<Single>(got)) +
             " is not where the rows before put the pen (" + number(want) + ")");
    };
    // Compared without tolerance, and both pens each time, so a response on one curve also proves
    // that the other pen stayed put.
    if (static_cast<double>(black) != row.blackY) misplaced("black_y", black, row.blackY);
    if (static_cast<double>(red) != row.redY) misplaced("red_y", red, row.redY);
    blackY_ = black;
    redY_ = red;
}

// Events not named here, such as a sweep, a key or a save, leave the phase as it was.
void RecordingRules::moveOn(const LogRow& row, LogEvent event) {
    sweep_ = row.sweep;
    if (event == LogEvent::end) phase_ = Phase::ended;
    else if (event == LogEvent::pause) phase_ = Phase::paused;
    else if (event == LogEvent::resume) phase_ = Phase::recording;
    else if (event == LogEvent::sessionOver) phase_ = Phase::over;
}

}  // namespace skv
