// Asked from outside to end: the window's close button or a signal. The program ends as
// on Esc, naming the cause.
#pragma once

namespace skv {

enum class EndRequest { none, windowClosed, interrupt, terminate, hangup };

}  // namespace skv
