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
        case EndRequest::interrupt: return {0, EndCause::interrupt, {}};
        case EndRequest::terminate: return {0, EndCause::terminate, {}};
        case EndRequest::hangup: return {0, EndCause::hangup, {}};
        case EndRequest::windowClosed:
        case EndRequest::none: break;
    }
    return {0, EndCause::windowClosed, {}};
}

}  // namespace skv
