// Asked from outside the program to end: on POSIX SIGINT, SIGTERM and SIGHUP; on Windows
// Ctrl-C and Ctrl-Break in the console, the console closed, logoff and shutdown. The
// handler only notes the request (and wakes whoever waits for it); the program reads it at
// its next pass and ends as on Esc, so the session log is closed properly. A request that
// comes again before the end (a second Ctrl-C, a supervisor repeating its SIGTERM)
// changes nothing: the first one's end runs on, and its cause is the one logged.
#pragma once

#include "host/devices/end_request.h"

namespace skv {

void watchEndRequests();
// The end the first request asked for; none before one came.
EndRequest pendingEndRequest();

}  // namespace skv
