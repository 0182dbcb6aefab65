// Set once the console or the session asked the program to end (Ctrl-C, Ctrl-Break, a
// close, logoff or shutdown), for a window host to wait on beside its messages. A manual-reset event;
// nothing before watchEndRequests().
#pragma once

#include <windows.h>

namespace skv {

HANDLE endRequestEvent();

// What the console calls for each of its events, once watchEndRequests() has installed it:
// TRUE for the events that ask for the end. For a close, logoff or shutdown it returns only
// once the program has ended (or after a few seconds).
BOOL WINAPI consoleEndHandler(DWORD event);

// A WM_ENDSESSION's parameters, as any of the program's windows got them: notes logoff or
// shutdown as the end request when the session does end. True when it noted one.
bool noteSessionEnd(WPARAM ending, LPARAM flags);

}  // namespace skv
