/*
 * Drives the program as one loop over its stages, from the title screen to recording, with pauses
 * returning to recording. The stages share the ProgramState and leave the loop by throwing;
 * runToEnd turns a ProgramEnd into a return code after logging it. runProgram builds the state,
 * runs the chain, then closes the log and lets a lost log or chart change the code.
 */
#include "program/driver.h"

#include <new>
#include <string>

#include "console/fatal_error.h"
#include "console/runtime_error.h"
#include "intro/instruction_screen.h"
#include "intro/title_screen.h"
#include "pause/pause_mode.h"
#include "pause/session_over.h"
#include "state/program_state.h"
#include "recorder/recording_loop.h"
#include "recorder/run_settings.h"
#include "recorder/session_events.h"

namespace skv {

namespace {

enum class Stage { title, instructions, runSettings, recording, pause };

// No stage returns to the one before it; each hands over by naming the next.
[[noreturn]] void runStages(ProgramState& p, Stage stage) {
    for (;;) {
        switch (stage) {
            case Stage::title:
                showTitleScreen(p);
                stage = Stage::instructions;
                break;
            case Stage::instructions:
                showInstructions(p);
                stage = Stage::runSettings;
                break;
            case Stage::runSettings:
                askRunSettings(p);
                stage = Stage::recording;
                break;
            case Stage::recording:
                // The breaks in here leave the inner switch only. After sweepEnd the stage is
                // still recording, so the outer loop enters recordingLoop again.
                switch (recordingLoop(p)) {
                    case RecorderExit::pause: stage = Stage::pause; break;
                    case RecorderExit::sweepEnd: endSweep(p); break;
                    case RecorderExit::sessionOver: sessionOver(p);
                }
                break;
            case Stage::pause:
                pauseMode(p);
                stage = Stage::recording;
                break;
        }
    }
}

// The chain of stages with its ends; the return code of the end.
int runToEnd(ProgramState& p) {
    Host& host = p.host;
    try {
        // Nested because handlers of one try do not catch for each other: a ProgramEnd thrown
        // while an error is being reported still reaches the outer handlers.
        try {
            runStages(p, Stage::title);
        } catch (const RunTimeError& error) {
            // Logged before the report waits for its key, which a closed window may never give.
            logEnd(p, ProgramEnd{0, EndCause::runtimeError, errorMessage(error.code)});
            fatalError(error.code, p.console, host, p.sound);
        } catch (const std::bad_alloc&) {
            logEnd(p, ProgramEnd{0, EndCause::runtimeError, errorMessage(ErrorCode::outOfMemory)});
            fatalError(ErrorCode::outOfMemory, p.console, host, p.sound);
        }
    } catch (const ProgramEnd& end) {
        p.sound.stopPlayer();
        logEnd(p, end);
        return end.returnCode;
    } catch (const std::exception& e) {
        logEnd(p, ProgramEnd{1, EndCause::runtimeError, e.what()});
        // Rethrown, the exception also passes through runProgram, which then skips its closing
        // steps below runToEnd.
        throw;
    }
}

}  // namespace

void runFromRunSettings(ProgramState& p) { runStages(p, Stage::runSettings); }

int runProgram(Host& host, LogOptions log, FixedSession session) {
    ProgramState p(host, std::move(log), std::move(session));
    // The options are read back from the state because `log` was moved into it above.
    if (const std::string& observer = p.log.options().observer; !observer.empty())
        p.title.set(TitleNote::observer, "observer " + observer);
    if (const std::string& phase = p.log.options().phase; !phase.empty()) p.title.set(TitleNote::phase, "phase " + phase);
    const int code = runToEnd(p);
    // Closed here and not left to a destructor, since the result decides both the message and the
    // return code.
    const bool logWritten = p.log.close();
    if (!logWritten) {
        std::string told = "The session log was not written whole.\n\n";
        for (const std::string& message : p.log.told()) told += message + "\n";
        host.tellBeforeClosing(told);
    }
    // Only a code of 0 is replaced: 3 with an unwritten log stays 3, while 0 becomes
    // outputNotWrittenCode.
    return code == 0 && (!logWritten || p.session.chartNotSaved) ? outputNotWrittenCode : code;
}

}  // namespace skv
