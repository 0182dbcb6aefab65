// Shared by tests and benchmarks.
#pragma once

#include "host/devices/screen.h"

namespace skv::test {

// A chart as the recorder leaves it: white, a time scale, two stepped curves, margin
// marks and a status line of glyph-like cells.
void drawSampleChart(Screen& screen);

}  // namespace skv::test
