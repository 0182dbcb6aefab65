// SIGINT, SIGTERM and SIGHUP ask the program to end as on Esc. The handler only notes
// the signal (and wakes whoever watches the descriptor); the program reads it at its
// next pass, so the session log is closed properly. A signal that comes again before
// the end (a second Ctrl-C, a supervisor repeating its SIGTERM) changes nothing: the
// first one's end runs on, and its cause is the one logged.
#pragma once

#include "host/devices/end_request.h"

namespace skv {

void watchEndSignals();
// The end the first signal asked for; none before one came.
EndRequest pendingEndSignal();
// Readable once a signal came; -1 before watchEndSignals().
int endSignalDescriptor();

}  // namespace skv
