#include "pause/session_over.h"

#include <cstdio>
#include <variant>

#include "console/program_end.h"
#include "pause/chart_file.h"
#include "pause/save_dialog.h"
#include "recorder/recording_time.h"
#include "recorder/session_events.h"
#include "recorder/status_line.h"

namespace skv {

std::filesystem::path sessionChartName(const ProgramState& p) {
    // Only the wanted name: beside a log "run.csv" it is "run.skv", and saveChartAsNew takes
    // "run-2.skv" when that exists.
    if (const auto log = p.log.file()) return std::filesystem::path(*log).replace_extension(".skv");
    return p.session.nameAfterStart;
}

void sessionOver(ProgramState& p) {
    RecorderState& r = p.recorder;
    stopRecordingClock(r, r.lastReading);  // at the reading of the pass that ended it
    r.recordingMs.stop(p.host.sessionMs());
    // The chart shows the session's length as the log has it, the minutes to the second.
    drawStatusLine(p, static_cast<double>(r.recordingMs.msAt(p.host.sessionMs())) / 1000);
    const std::string minutes = numberText(p.session.minutes);
    const std::string over = "Session over after " + minutes + " min";
    constexpr const char* ends = " - Esc ends";
    std::string detail = "minutes=" + minutes, saved, chart;
    if (p.session.saveChart) {
        const auto result = saveChartAsNew(p.host.screen(), savedChartBottom, sessionChartName(p));
        if (const auto* name = std::get_if<std::filesystem::path>(&result)) {
            chart = name->filename().string();
            saved = " - chart saved as " + chart;
            detail += ";chart=" + fieldValue(chart);
        } else {
            const std::string& reason = std::get<std::string>(result);
            saved = " - chart NOT saved (" + reason + ")";
            p.session.chartNotSaved = true;
            detail += ";chart_failed=" + fieldValue(reason);
        }
    }
    logEvent(p, "session_over", detail);
    p.title.set(TitleNote::sessionOver, over + saved + ends);
    // On the screen too, where the keys' help was: in full screen the title is not seen.
    if (chart.empty()) drawSessionOverLine(p, over + saved, "", ends);
    else drawSessionOverLine(p, over + " - chart saved as ", chart, ends);
    p.sound.beep();
    // The key of the pass that ended the session is the first one ignored.
    for (std::string key = r.lastKey;; key = p.keyboard.pollKey(NextPass::key())) {
        p.log.poll();
        if (key == "\x1b") endProgram(p.sound);
        logKey(p, key);
    }
}

}  // namespace skv
