#pragma once

#include <string>

#include "state/program_state.h"

namespace skv {

// Row 26 while recording: the minutes and seconds of `recordedSeconds` (the true
// recording time), both counts and the sweep length.
void drawStatusLine(ProgramState& p, double recordedSeconds);

// Row 27 once a fixed-length session is over, in place of the keys' help: `before` the
// chart's name (UTF-8, shortened from its front to fit the row), `name`, then `after`.
void drawSessionOverLine(ProgramState& p, const std::string& before, const std::string& name,
                         const std::string& after);

}  // namespace skv
