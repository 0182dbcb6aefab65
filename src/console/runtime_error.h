// The run-time errors of the console layer and the two ways the program ends. Both are
// thrown so that every end unwinds to main, which tears the host down on every path.
#pragma once

#include <string>

#include "host/host.h"

namespace skv {

enum class ErrorCode : int {
    illegalFunctionCall = 5,
    overflow = 6,
    outOfMemory = 7,
    inputPastEnd = 62,
    breakKey = -1,  // Ctrl-C or Ctrl-Break while a line is typed
};

const char* errorMessage(ErrorCode code);

// Raised where the console finds misuse; nothing handles it but the program's end.
struct RunTimeError {
    ErrorCode code;
};

[[noreturn]] inline void raiseError(ErrorCode code) { throw RunTimeError{code}; }

// Why the program ended, as a session record names it.
enum class EndCause { escape, windowClosed, interrupt, terminate, hangup, logoff, shutdown, inputEnded, runtimeError };

// The program has ended (Esc, the end of redirected input, an error report); carries the
// process's return code, the cause and, for an error, its message.
//
// Return codes: 0 for Esc, the close button, an end signal and the end of redirected
// input at a key; for a run-time error its error number (5, 6, 7, 62), 130 for the break
// ending.
struct ProgramEnd {
    int returnCode = 0;
    EndCause cause = EndCause::escape;
    std::string message;
};

// An otherwise clean run that could not write a file it was asked to (the session log,
// whose rows were then rescued elsewhere; a sound file; a screenshot; the chart at the end
// of a fixed-length session).
constexpr int outputNotWrittenCode = 3;

// The end that an outside request asks for.
ProgramEnd endFor(EndRequest request);

// The return code of the end after the run-time error `code`.
int returnCodeFor(ErrorCode code);

}  // namespace skv
