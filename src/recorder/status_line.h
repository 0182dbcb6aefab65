#pragma once

#include <string>

#include "state/program_state.h"

namespace skv {

// Row 26 while recording: the minutes and seconds of `recordedSeconds` (the true
// recording time), both counts and the sweep length. Every pass shows the whole line, but
// only the cells whose text changed are printed again: while nothing else changed a pixel
// of the row (the pause's and the save dialog's texts, a marker or a curve run down into
// it, a message), the other cells still hold what printing them again would give.
// Otherwise, or when the line would not stay on its row, the whole line is printed. Either
// way the cursor ends where the line's last text left it, in colour 9.
void drawStatusLine(ProgramState& p, double recordedSeconds);

// Row 27 once a fixed-length session is over, in place of the keys' help: `before` the
// chart's name (UTF-8, shortened from its front to fit the row), `name`, then `after`.
void drawSessionOverLine(ProgramState& p, const std::string& before, const std::string& name,
                         const std::string& after);

}  // namespace skv
