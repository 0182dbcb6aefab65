// skalventor: a cumulative response recorder. With no arguments it opens its window;
// --headless --script FILE runs it on the script host for automation and tests.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "command_line/program_command_line.h"
#include "console/runtime_error.h"
#include "host/script/script_host.h"
#include "host/system/end_requests.h"
#include "host/system/name_rule.h"
#include "host/system/process_start.h"
#include "host/system/shown_text.h"
#include "host/system/utf8_path.h"
#include "host/window_host.h"
#include "log/start_texts.h"
#include "program/documents_folder.h"
#include "program/driver.h"

namespace {

// Returns the exit status for main to pass on, so a refusal is a single return statement at the
// place that finds it.
int usageError(const std::string& message) {
    std::cerr << "skalventor: " << skv::shownText(message) << "\nTry 'skalventor --help'.\n";
    return 2;
}

// A log by default in the window; a headless run writes one only when it is named.
skv::LogOptions logOptions(const skv::RecorderOptions& o) {
    skv::LogOptions log;
    // noLog wins over a named file: with both given, enabled is false although log.file is still
    // filled in below. With neither given, a window run logs and a headless run does not.
    log.enabled = !o.noLog && (!o.log.empty() || !o.headless);
    if (!o.log.empty()) log.file = skv::pathFromUtf8(o.log);
    log.subject = o.subject;
    log.note = o.note;
    log.observer = o.observer;
    log.phase = o.phase;
    log.version = SKALVENTOR_VERSION;
    return log;
}

skv::FixedSession fixedSession(const skv::RecorderOptions& o) {
    skv::FixedSession session;
    session.minutes = o.sessionMinutes;
    return session;
}

// Exit codes: 2 for a script that cannot be opened or raises a ScriptError, 1 for any other
// standard exception, otherwise what the run and its outputs give.
int runHeadless(const skv::RecorderOptions& o) {
    // Binary mode hands the parser the script's bytes with their line ends as they are on disk.
    std::ifstream in(skv::pathFromUtf8(o.script), std::ios::binary);
    if (!in) {
        std::cerr << "skalventor: cannot read the script " << skv::shownText(o.script) << "\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        std::optional<std::filesystem::path> wav;
        if (!o.wav.empty()) wav = skv::pathFromUtf8(o.wav);
        // Parsing stands inside the try, so a ScriptError from it is told with the script's name
        // like one raised during the run.
        skv::ScriptHost host(skv::parseScript(text.str()), wav,
                             o.everyPass ? skv::ScriptPacing::everyPass : skv::ScriptPacing::skipQuiet);
        const int code = skv::runProgram(host, logOptions(o), fixedSession(o));
        // Called whatever code the run returned, so a run that ended with an error still gets its
        // outputs finished.
        const bool written = host.finishOutputs();
        // The run's own error comes first: code 0 with unwritten outputs becomes
        // outputNotWrittenCode, while code 1 with unwritten outputs stays 1.
        return code == 0 && !written ? skv::outputNotWrittenCode : code;
    } catch (const skv::ScriptError& e) {
        std::cerr << "skalventor: " << skv::shownText(o.script + ": " + e.what()) << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "skalventor: unexpected failure: " << skv::shownText(e.what()) << "\n";
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    skv::ProgramCommandLine commandLine;
    // A status here means the command line already settled the run, and main ends with it before
    // anything else is set up.
    if (const auto status = commandLine.read(skv::startProcess(argc, argv))) return *status;
    const skv::RecorderOptions& options = commandLine.recorder();
    // The texts and the log's name are checked before the documents folder is entered or a host is
    // made, so a refused command line ends with status 2 and no recording begun.
    if (auto problem = skv::startTextProblem(logOptions(options))) return usageError(*problem);
    if (!options.log.empty())
        if (auto refusal = skv::filePathRefusal(skv::pathFromUtf8(options.log)))
            return usageError("--log " + options.log + ": " + *refusal);
    if (options.documentsFolder) {
        const auto folder = skv::enterDocumentsFolder();
        if (const auto* error = std::get_if<std::string>(&folder)) {
            std::cerr << "skalventor: " << skv::shownText(*error) << "\n";
            return 1;
        }
        std::cerr << "skalventor: logs and charts go to "
                  << skv::shownText(skv::utf8Name(std::get<std::filesystem::path>(folder))) << "\n";
    }
    // Stands before the split so that headless and window runs both have it in place before their
    // host exists.
    skv::watchEndRequests();
    if (options.headless) return runHeadless(options);
    std::optional<skv::ClockOverride> clock;
    // Reached by window runs only, since a headless run has returned above. A variable that is set
    // but empty counts as not set.
    if (const char* text = std::getenv(skv::clockOverrideVariable); text && *text) {
        std::string error;
        // Assigns and tests in one step: a parsed value stays in clock for the host, an empty
        // result means error holds the text to show.
        if (!(clock = skv::parseClockOverride(text, &error))) return usageError(error);
    }
    // Declared outside both try blocks because the first makes the host and the second runs on it.
    // A host that cannot be made is told by its reason alone, without the words for an unexpected
    // failure.
    std::unique_ptr<skv::Host> host;
    try {
        host = skv::makeWindowHost({.mute = options.mute, .fullscreen = options.fullscreen, .clock = clock});
    } catch (const std::exception& e) {
        std::cerr << "skalventor: " << skv::shownText(e.what()) << "\n";
        return 1;
    }
    try {
        return skv::runProgram(*host, logOptions(options), fixedSession(options));
    } catch (const std::exception& e) {
        // Nothing the program does should get here; say so rather than abort.
        std::cerr << "skalventor: unexpected failure: " << skv::shownText(e.what()) << "\n";
        return 1;
    }
}
