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

}  // namespace skv
