/*
 * Keeps one file error code per thread, so threads never see each other's failures.
 */
#include "host/system/system_file.h"

namespace skv {

namespace {
thread_local int lastError = 0;
}

int lastFileError() { return lastError; }
void clearFileError() { lastError = 0; }
void noteFileError(int code) { lastError = code; }

}  // namespace skv
