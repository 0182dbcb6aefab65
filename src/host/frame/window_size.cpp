/*
 * Chooses the window's opening size from the display's density and the usable desktop area.
 */
#include "host/frame/window_size.h"

#include <algorithm>
#include <cmath>

#include "host/devices/screen.h"

namespace skv {

double densityScale(double dpi) {
    // Written as a negation so that a NaN also gives 1.
    if (!(dpi > 0)) return 1;
    const double scale = std::min(dpi / 96.0, 4.0);
    return scale < 1.25 ? 1 : scale;
}

WindowSize initialWindowSize(double scale, int usableWidth, int usableHeight) {
    constexpr int titleBarAllowance = 48;
    // Whole multiples of 160 x 120 keep the letterboxed picture free of stray rows.
    int width = static_cast<int>(std::lround(2 * screenWidth * scale / 160)) * 160;
    // At scale 1 on a 1366 x 768 desktop, 1280 is cut to (768 - 48) * 4 / 3 = 960, giving 960 x
    // 720.
    if (usableWidth > 0 && usableHeight > 0)
        width = std::min({width, usableWidth, (usableHeight - titleBarAllowance) * 4 / 3});
    // This lower limit wins even over a smaller desktop.
    width = std::max(width, screenWidth / 2);
    return {width, width * 3 / 4};
}

}  // namespace skv
