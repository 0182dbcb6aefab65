#include "console/runtime_error.h"

namespace skv {

const char* errorMessage(ErrorCode code) {
    switch (code) {
        case ErrorCode::illegalFunctionCall: return "Illegal function call";
        case ErrorCode::overflow: return "Overflow";
        case ErrorCode::outOfMemory: return "Out of memory";
        case ErrorCode::inputPastEnd: return "Input past end of file";
        case ErrorCode::breakKey: return "*Break*";
    }
    return "Unprintable error";
}

ProgramEnd endFor(EndRequest request) {
    switch (request) {
        // A signal asks for the same orderly end as Esc, so it reports success as Esc does.
        case EndRequest::interrupt: return {0, EndCause::interrupt, {}};
        case EndRequest::terminate: return {0, EndCause::terminate, {}};
        case EndRequest::hangup: return {0, EndCause::hangup, {}};
        case EndRequest::logoff: return {0, EndCause::logoff, {}};
        case EndRequest::shutdown: return {0, EndCause::shutdown, {}};
        case EndRequest::windowClosed:
        case EndRequest::none: break;
    }
    return {0, EndCause::windowClosed, {}};
}

int returnCodeFor(ErrorCode code) {
    // A wrapper tells the errors apart by the numbers the report's table already gives
    // them; the break is an interruption, as Ctrl-C at a shell is.
    return code == ErrorCode::breakKey ? 130 : static_cast<int>(code);
}

}  // namespace skv
