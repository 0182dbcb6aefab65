/*
 * Builds the opening lines of a summary from the log's settings and start, and from the timeline's
 * last row, so the timeline must have been read to its end first.
 */
#include "readers/summary/summary_header.h"

#include "host/system/shown_text.h"
#include "readers/timeline/decimal_text.h"

namespace skv {

namespace {

// Keeps the subject and observer lines in place when the log gives no name.
std::string named(const std::string& text) { return text.empty() ? "not named" : shownText(text); }

}  // namespace

std::string summaryHeader(std::string_view logName, const Timeline& timeline, const std::string& endCause) {
    const LogReader& log = timeline.log();
    std::string out;
    if (!logName.empty()) out += "log: " + shownText(logName) + "\n";
    out += "subject: " + named(log.settings().subject) + "\n";
    out += "observer: " + named(log.settings().observer) + "\n";
    out += "started: " + shownText(log.start().time) + "\n";
    const TimedRow& last = timeline.last();
    const std::string at = ", at " + secondsFixed(last.recordingMs) + " s of recording, " + secondsFixed(last.sessionMs) +
                           " s after the start\n";
    // Without an end row endCause has nothing to tell, so the line says the recording was cut
    // short.
    if (log.ended()) out += "ended: " + shownText(endCause) + at;
    else out += "ended: no end row (the recording was cut short); its last row" + at;
    return out;
}

}  // namespace skv
