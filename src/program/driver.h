#pragma once

#include "host/host.h"
#include "log/session_log.h"
#include "state/program_state.h"

namespace skv {

// Runs the chain of stages from the title screen to the end; returns the process's
// return code. Every stage runs from this one loop, so a run of any length keeps a
// constant stack.
// `session`: a fixed-length session, ended at its minutes of recording time.
int runProgram(Host& host, LogOptions log = {}, FixedSession session = {});

// From the run-setting questions on, as after the instruction screen, until the program
// ends (a ProgramEnd or a run-time error is thrown). The replay draws a chart again so.
[[noreturn]] void runFromRunSettings(ProgramState& p);

}  // namespace skv
