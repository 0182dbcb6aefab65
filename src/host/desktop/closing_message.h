// A message drawn over the whole screen at the end of a run, for a window host that has no
// message box of its own to show it in: white on blue in the display's 8 x 16 font, the
// text wrapped between words at the screen's 80 columns, and how to end below it.
#pragma once

#include <string_view>

#include "host/devices/screen.h"

namespace skv {

// `text` is UTF-8, lines ended by '\n'; what the code page lacks shows as '?'.
void drawClosingMessage(Screen& screen, std::string_view text);

}  // namespace skv
