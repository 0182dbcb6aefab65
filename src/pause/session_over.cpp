/*
 * Closes a fixed-length session once the recording loop reports its end. The clock stops first,
 * then the chart is saved, because the log row and the title both carry the outcome of that save.
 * After that sessionOver only polls and logs keys, and leaves through endProgram.
 */
#include "pause/session_over.h"

#include <cstdio>
#include <variant>

#include "console/program_end.h"
#include "pause/chart_file.h"
#include "pause/save_dialog.h"
#include "recorder/recording_time.h"
#include "recorder/session_events.h"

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
    const std::string minutes = numberText(p.session.minutes);
    std::string detail = "minutes=" + minutes, saved;
    if (p.session.saveChart) {
        const auto result = saveChartAsNew(p.host.screen(), savedChartBottom, sessionChartName(p));
        if (const auto* name = std::get_if<std::filesystem::path>(&result)) {
            saved = "chart saved as " + name->filename().string();
            detail += ";chart=" + fieldValue(name->filename().string());
        } else {
            const std::string& reason = std::get<std::string>(result);
            saved = "chart NOT saved (" + reason + ")";
            // runProgram reads this after the end and turns a return code of 0 into
            // outputNotWrittenCode.
            p.session.chartNotSaved = true;
            detail += ";chart_failed=" + fieldValue(reason);
        }
    }
    logEvent(p, "session_over", detail);
    p.title.set(TitleNote::sessionOver,
                "Session over after " + minutes + " min" + (saved.empty() ? "" : " - " + saved) + " - Esc ends");
    p.sound.beep();
    // The key of the pass that ended the session is the first one ignored.
    for (std::string key = r.lastKey;; key = p.keyboard.pollKey(NextPass::key())) {
        p.log.poll();
        // Tested before the first poll too, so an Esc taken as the session ended ends the program
        // at once.
        if (key == "\x1b") endProgram(p.sound);
        logKey(p, key);
    }
}

}  // namespace skv
