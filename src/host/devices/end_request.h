// Asked from outside to end: the window's close button, a signal, or on Windows the
// user logging off or the system shutting down. The program ends as
// on Esc, naming the cause.
#pragma once

namespace skv {

enum class EndRequest { none, windowClosed, interrupt, terminate, hangup, logoff, shutdown };

}  // namespace skv
