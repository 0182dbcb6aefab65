/*
 * Builds the session log's rows from the recorder's state and hands them to `p.log`. logStart
 * opens the log and writes the settings as name=value fields joined by semicolons. logKey and
 * logEnd go through logEvent, which adds the pens' columns and heights as they stand at the call
 * and drops the row if the log has not started. noteChartFull changes the title, not the log.
 */
#include "recorder/session_events.h"

#include <cstdio>

#include "host/devices/cp865.h"
#include "log/key_names.h"

namespace skv {

// Escaping the semicolon keeps a value from splitting into two fields, and escaping the percent
// sign keeps typed text distinct from an escape: "50%;a" becomes "50%25%3Ba".
std::string fieldValue(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '%') out += "%25";
        else if (c == ';') out += "%3B";
        else out += c;
    }
    return out;
}

// Nine significant digits are enough to read a single-precision value back exactly; trailing zeros
// are dropped, so 2.50 gives "2.5".
std::string numberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

namespace {

bool syncsAtOnce(std::string_view event) {
    return event == "pause" || event == "save" || event == "save_failed" || event == "session_over" || event == "end";
}

}  // namespace

void logEvent(ProgramState& p, std::string_view event, std::string detail, const CurvePen* pen,
              std::optional<long long> atMs) {
    if (!p.log.started()) return;
    const RecorderState& r = p.recorder;
    LogRow row;
    row.event = event;
    if (pen) {
        // Compared by address, so `pen` must point into `p.recorder`; a copy of the black pen
        // would be logged as red.
        row.curve = pen == &r.blackPen ? "black" : "red";
        row.count = pen->responseCount;
    }
    row.detail = std::move(detail);
    row.penX = r.penX;
    row.prevPenX = r.prevPenX;
    row.blackY = r.blackPen.y;
    row.redY = r.redPen.y;
    // A caller whose drawing or notes took time passes its earlier instant in `atMs`; otherwise
    // the session clock is read here.
    p.log.record(std::move(row), atMs.value_or(p.host.sessionMs()), syncsAtOnce(event));
}

void logKey(ProgramState& p, std::string_view key, std::optional<long long> atMs) {
    if (!key.empty()) logEvent(p, "key", keyName(key), nullptr, atMs);
}

void logStart(ProgramState& p, const std::string& minutesTyped, const std::string& yStepTyped) {
    const TimeOfDay t = p.host.timeOfDay();
    // Set ahead of the started() check, so the name is there even when the log does not start.
    p.session.nameAfterStart = nameAfterStart(p.host.sessionStart(), p.host.sessionMs(), ".skv");
    p.log.start(p.host.sessionStart(), p.host.sessionMs());
    if (!p.log.started()) return;
    const LogOptions& o = p.log.options();
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d.%02d", t.hours, t.minutes, t.seconds, t.hundredths);
    std::string detail = "version=" + fieldValue(o.version);
    detail += ";minutes_entered=" + fieldValue(cp865ToUtf8(minutesTyped));
    detail += ";minutes=" + numberText(p.chart.sweepMinutes);
    detail += ";y_step_entered=" + fieldValue(cp865ToUtf8(yStepTyped));
    detail += ";y_step=" + std::to_string(p.chart.yStep);
    detail += ";time_of_day=" + std::string(clock);
    if (!o.subject.empty()) detail += ";subject=" + fieldValue(o.subject);
    if (!o.note.empty()) detail += ";note=" + fieldValue(o.note);
    if (!o.observer.empty()) detail += ";observer=" + fieldValue(o.observer);
    if (!o.phase.empty()) detail += ";phase=" + fieldValue(o.phase);
    logEvent(p, "start", std::move(detail));
}

std::string endCauseText(const ProgramEnd& end) {
    switch (end.cause) {
        case EndCause::escape: return "Esc";
        case EndCause::windowClosed: return "window closed";
        case EndCause::interrupt: return "SIGINT";
        case EndCause::terminate: return "SIGTERM";
        case EndCause::hangup: return "SIGHUP";
        case EndCause::logoff: return "logoff";
        case EndCause::shutdown: return "shutdown";
        case EndCause::inputEnded: return "input ended";
        case EndCause::runtimeError: return "run-time error: " + end.message;
    }
    return "unknown";
}

void logEnd(ProgramState& p, const ProgramEnd& end) { logEvent(p, "end", endCauseText(end)); }

void noteChartFull(ProgramState& p) {
    const RecorderState& r = p.recorder;
    // Responses and sweep ends lower y, so a pen below 0 has left the top; exactly 0 is still on
    // the chart.
    if (r.blackPen.y >= 0 && r.redPen.y >= 0) return;
    p.title.set(TitleNote::chartFull, p.log.started() && p.log.options().enabled
                                          ? "chart full, the log goes on recording"
                                          : "chart full");
}

}  // namespace skv
