#include "console/fatal_error.h"

#include "console/key_wait.h"
#include "console/keyboard.h"
#include "console/system_console.h"

namespace skv {

namespace {

constexpr const char* moduleName = "SKALVENT";  // fills the 8-character field exactly
// A port has no statement addresses to give; the field keeps its old shape.
constexpr const char* failingAddress = "0000:0000";
// The short pause after the prompt: keys still arriving from before it are let in and
// then thrown away, so only a key pressed for the prompt ends the program.
constexpr long long settleHundredths = 10;

// Lasts its time by the clock however many keys are queued: a waiting key ends a pass's
// idle at once, so the buffer is emptied on every pass rather than once at the end.
void settle(Host& host) {
    Keyboard clock(host);
    const long long end = clock.readHundredths() + settleHundredths;
    for (;;) {
        host.discardKeys();
        if (clock.readHundredths() >= end || host.endRequest() != EndRequest::none) return;
        host.pass(NextPass::atClock(sessionMsAtHundredths(host.sessionStart(), end)));
    }
}

}  // namespace

std::string errorReportLine(ErrorCode code) {
    if (code == ErrorCode::breakKey) return errorMessage(code);
    std::string module = moduleName;
    module.resize(8, ' ');
    return std::string(errorMessage(code)) + " in " + "module " + module + " at address " + failingAddress;
}

void fatalError(ErrorCode code, Console& console, Host& host, Sound& sound) {
    SystemConsole out(console, host);
    if (code == ErrorCode::breakKey) {
        out.write(errorReportLine(code));
    } else {
        out.endLine();
        out.write(errorReportLine(code));
        out.endLine();
    }
    sound.stopPlayer();
    // Where the output goes changes nothing: the report is on the screen, and a desktop
    // session gives a window's standard output to its journal.
    if (!host.inputRedirected()) {
        out.endLine();
        out.write("Hit any key to return to system");
        try {
            settle(host);
            host.discardKeys();
            waitForPress(host);
        } catch (const ProgramEnd&) {
            // The close button answers the prompt too; the end stays the error's.
        }
        out.endLine();
    } else if (code == ErrorCode::breakKey) {
        host.consoleText("\n");  // the terminal's prompt on a line of its own
    }
    throw ProgramEnd{returnCodeFor(code), EndCause::runtimeError, errorMessage(code)};
}

}  // namespace skv
