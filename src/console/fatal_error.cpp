#include "console/fatal_error.h"

#include "console/key_wait.h"
#include "console/system_console.h"

namespace skv {

namespace {

constexpr const char* moduleName = "SKALVENT";  // fills the 8-character field exactly
// A port has no statement addresses to give; the field keeps its old shape.
constexpr const char* failingAddress = "0000:0000";
// The short pause after the prompt: keys still arriving from before it are let in and
// then thrown away, so only a key pressed for the prompt ends the program.
constexpr int settlePasses = 100;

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
    if (!host.inputRedirected()) {
        out.endLine();
        out.write("Hit any key to return to system");
        for (int i = 0; i < settlePasses; ++i) host.pass();
        host.discardKeys();
        waitForKey(host);
        out.endLine();
    }
    throw ProgramEnd{0, EndCause::runtimeError, errorMessage(code)};
}

}  // namespace skv
