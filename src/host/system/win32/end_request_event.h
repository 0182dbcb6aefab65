// Set once the console asked the program to end (Ctrl-C, Ctrl-Break, a close, logoff or
// shutdown), for a window host to wait on beside its messages. A manual-reset event;
// nothing before watchEndRequests().
#pragma once

#include <windows.h>

namespace skv {

HANDLE endRequestEvent();

}  // namespace skv
