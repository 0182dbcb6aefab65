/*
 * Holds the recording in a loop of its own: both clocks are stopped and the pause logged, then
 * each pass polls one key, acts on it and redraws the pause line. Enter and "p" go out through
 * leavePause, which repaints the rows, resumes the millisecond clock and logs the resume.
 * r.lastKey carries the key through a pass; Enter clears it before returning, "p" leaves it set
 * for the caller.
 */
#include "pause/pause_mode.h"

#include "console/program_end.h"
#include "pause/save_dialog.h"
#include "log/key_names.h"
#include "recorder/caps_lock_note.h"
#include "recorder/recording_time.h"
#include "recorder/session_events.h"

namespace skv {

namespace {

// One step of the pause line's colour counter, shared with the title demonstration.
void drawPauseLine(ProgramState& p) {
    Console& c = p.console;
    p.cycleColor += 1;
    if (p.cycleColor > 10) {
        p.cycleColor = 0;
        c.setColor(12);
    }
    c.locate(28, 1);
    c.printText("PAUSE   ", LineEnding::stay);
    c.setColor(15);
    c.printText("S", LineEnding::stay);
    c.setColor(p.cycleColor);
    c.printText("ave", LineEnding::newline);
    // This colour stays for the next PAUSE unless something sets another: counters 6 to 10 leave
    // 10, lower ones leave themselves.
    if (p.cycleColor > 5) c.setColor(10);
}

void leavePause(ProgramState& p, const std::string& key) {
    Console& c = p.console;
    c.setColor(15);
    c.locate(28, 1);
    // Fifteen solid blocks cover the pause line's 12 characters.
    c.printText(std::string(15, '\xDB'), LineEnding::newline);
    c.locate(26, 1);
    c.printText(Console::spaceString(78), LineEnding::stay);
    showKeyHelp(p);
    p.recorder.recordingMs.resume(p.host.sessionMs());
    logEvent(p, "resume", keyName(key));
}

}  // namespace

void showKeyHelp(ProgramState& p) {
    static constexpr struct {
        int color;
        const char* text;
    } pieces[] = {
        {9, "p = pause, s = response,"}, {12, " x "}, {9, "= response, m = mark("}, {12, "|"},
        {9, "), f = mark("},             {3, "|"},    {9, "), Esc = end"},
    };
    p.console.locate(27, 1);
    for (const auto& piece : pieces) {
        p.console.setColor(piece.color);
        p.console.printText(piece.text, LineEnding::stay);
    }
}

void pauseMode(ProgramState& p) {
    RecorderState& r = p.recorder;
    // Copied before the clock is stopped, while minuteSeconds is still untouched by the stop.
    r.pauseCarry = r.minuteSeconds;
    stopRecordingClock(r, p.keyboard.readHundredths());
    r.recordingMs.stop(p.host.sessionMs());
    r.pauses += 1;
    logEvent(p, "pause", r.pauses == 1 ? "first pass" : "p");
    for (;;) {
        p.log.poll();
        p.console.locate(26);
        r.lastKey = p.keyboard.pollKey(NextPass::animation());
        noteCapsLock(p);
        if (r.lastKey == "\r") {
            r.lastKey.clear();
            leavePause(p, "\r");
            return;
        }
        if (r.lastKey == "\x1b") endProgram(p.sound);
        const bool save = r.lastKey == "s" && p.savesOffered;
        // A save not completed was already logged by saveDialog, so the pass ends here.
        if (save && !saveDialog(p)) continue;
        if (r.lastKey == "l") {
            p.kitStatus = p.kit.kitDrawText(" outtext test");
            p.sound.beep();
        }
        drawPauseLine(p);
        if (r.lastKey == "p") {
            leavePause(p, "p");
            return;
        }
        // A completed save has its own row; any other key, an "s" while saves are not offered
        // included, goes to logKey.
        if (!save) logKey(p, r.lastKey);
        r.lastKey.clear();
    }
}

}  // namespace skv
