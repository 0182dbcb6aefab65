// SIGINT, SIGTERM and SIGHUP ask the program to end as on Esc. The handler only notes
// the signal (and wakes whoever watches the descriptor); the program reads it at its
// next pass, so the session log is closed properly. A second signal of the same kind
// ends the program at once, as without the handler.
#pragma once

#include "host/host.h"

namespace skv {

void watchEndSignals();
// The end the first signal asked for; none before one came.
EndRequest pendingEndSignal();
// Readable once a signal came; -1 before watchEndSignals().
int endSignalDescriptor();

}  // namespace skv
