#pragma once

#include "host/host.h"

namespace skv {

// Runs the chain of stages from the title screen to the end; returns the process's
// return code. Every stage runs from this one loop, so a run of any length keeps a
// constant stack.
int runProgram(Host& host);

}  // namespace skv
