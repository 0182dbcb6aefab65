// The end of a fixed-length session: the chart is saved beside the log (never over a
// file), the bell sounds, the log and the title say so, and the window stays up for a
// look. Every key but Esc is then ignored and logged; Esc or the close button ends.
#pragma once

#include <filesystem>

#include "state/program_state.h"

namespace skv {

[[noreturn]] void sessionOver(ProgramState& p);

// Where the chart of a session over goes: the log's name with .skv, or without a log a
// name after the start time.
std::filesystem::path sessionChartName(const ProgramState& p);

}  // namespace skv
