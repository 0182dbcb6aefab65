#include "pause/save_dialog.h"

#include <exception>
#include <optional>

#include "console/command_interpreter.h"
#include "host/devices/cp865.h"
#include "host/system/file_system.h"
#include "host/system/name_rule.h"
#include "host/system/system_file.h"
#include "pause/chart_file.h"
#include "recorder/session_events.h"

namespace skv {

namespace {

constexpr const char* tempName = "temp.skv";

void waitForAnyKey(ProgramState& p) {
    while (p.keyboard.pollKey(NextPass::key()).empty()) {
    }
}

// The chart back over the dialog's text, from the copy taken before the dialog wrote
// anything: a picture file in a shared folder may hold another session's chart by now.
void drawChartBack(ProgramState& p, const Screen& copy) { p.host.screen().copyRows(copy, 0, savedChartBottom); }

// temp.skv only serves the listing and the give-up: the chart is saved from the copy in
// memory all the same, perhaps to another disk than the full one.
std::string tempFailure(int error) {
    return std::string(tempName) + " not written: " + (error != 0 ? errorText(error) : "cannot be written") + ".";
}

// The dialog's outcome in the session log, at the time it came.
void logOutcome(ProgramState& p, std::string_view event, const std::string& detail) {
    logEvent(p, event, cp865ToUtf8(detail));
}

// A save that did not complete says why, and the older file of that name is untouched.
void reportNotSaved(ProgramState& p, const std::string& name, const std::string& reason) {
    // One item, so a long reason wraps where the row ends rather than before the reason.
    p.console.printText("File not saved as " + name + ": " + reason + ".    press ENTER.", LineEnding::newline);
    waitForAnyKey(p);
}

// The program ending in the middle of the dialog (a signal, the close button, *Break*,
// the end of redirected input) takes its temp.skv with it: nobody is left to give up or
// save. A give-up leaves it for the next listing, as it always has.
class TempFileOnEnd {
public:
    explicit TempFileOnEnd(std::optional<FileIdentity> identity) : identity_(identity) {}
    ~TempFileOnEnd() {
        if (std::uncaught_exceptions() > exceptions_ && identity_ && fileIdentity(tempName) == identity_)
            removeFile(tempName);
    }
    TempFileOnEnd(const TempFileOnEnd&) = delete;
    TempFileOnEnd& operator=(const TempFileOnEnd&) = delete;

private:
    const std::optional<FileIdentity> identity_;
    const int exceptions_ = std::uncaught_exceptions();
};

}  // namespace

bool saveDialog(ProgramState& p) {
    RecorderState& r = p.recorder;
    Console& c = p.console;
    if (r.blackPen.responseCount == 0 && r.redPen.responseCount == 0) {
        c.printText("Not much to save.", LineEnding::newline);
        logKey(p, "s");
        return false;
    }
    r.lastKey.clear();
    const Screen chart = p.host.screen();
    clearFileError();
    p.kitStatus = p.kit.savePcxRegion(tempName, 0, 0, 640, savedChartBottom, 0);
    const std::int16_t tempStatus = p.kitStatus;
    const int tempError = lastFileError();
    // temp.skv is there for the listing; another session may rewrite it at any time.
    const std::optional<FileIdentity> tempFile = tempStatus == 0 ? fileIdentity(tempName) : std::nullopt;
    const TempFileOnEnd removedOnEnd(tempFile);
    if (tempStatus == 0) p.sound.playNotes("l23 n33 n44");

    c.locate(1);
    c.setColor(14);
    if (tempStatus != 0) c.printText(tempFailure(tempError), LineEnding::newline);
    c.printText("Files with .SKV extention.", LineEnding::newline);
    runCommand("dir *.skv /p", c, p.host, p.sound);
    c.printText("", LineEnding::newline);
    c.printText("", LineEnding::newline);
    c.printText(".SKV extention will be added.) ", LineEnding::newline);
    std::string saveName = p.lineInput.inputText("Filename ");
    if (saveName.empty()) {
        drawChartBack(p, chart);
        logOutcome(p, "save_cancelled", "no file name");
        return false;
    }
    const std::optional<std::string> refusal = folderNameRefusal(cp865ToUtf8(saveName));
    saveName += ".skv";
    // Told at once, before the question: the file system would save another file than the one named.
    if (refusal) {
        logOutcome(p, "save_failed", saveName + ": " + *refusal);
        reportNotSaved(p, saveName, *refusal);
        drawChartBack(p, chart);
        return false;
    }
    c.printText("Save file as ", LineEnding::stay);
    c.printText(saveName, LineEnding::stay);
    c.printText("? Y/n", LineEnding::newline);
    if (p.lineInput.inputText("") == "n") {
        drawChartBack(p, chart);
        logOutcome(p, "save_cancelled", saveName + ": answer n");
        return false;
    }

    std::optional<std::string> failure;
    const auto target = chartFilePath(saveName);
    if (!target) failure = "not a possible file name";
    else failure = saveChartAs(chart, savedChartBottom, *target);
    if (failure) {
        logOutcome(p, "save_failed", saveName + ": " + *failure);
        reportNotSaved(p, saveName, *failure);
        drawChartBack(p, chart);
        return false;
    }

    // The picture became the saved file, as far as the listing can tell.
    if (tempFile && fileIdentity(tempName) == tempFile) removeFile(tempName);
    p.sound.playNotes("l23 abcdefg");
    c.printText("File saved as ", LineEnding::stay);
    c.printText(saveName, LineEnding::stay);
    c.printText(".    press ENTER.", LineEnding::newline);
    logOutcome(p, "save", saveName);
    waitForAnyKey(p);
    drawChartBack(p, chart);
    return true;
}

}  // namespace skv
