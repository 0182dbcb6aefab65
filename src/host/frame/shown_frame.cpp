/*
 * Keeps a copy of the last screen handed to the window and reports how a new one differs. take()
 * compares only the rows the screen marks as dirty, gathers the differing ones into bands, then
 * copies them so that the next call compares against what was just reported.
 */
#include "host/frame/shown_frame.h"

#include <algorithm>
#include <cstring>

namespace skv {

namespace {

// Unchanged rows this many or fewer between two changed ones join them in one band.
constexpr int bandGap = 8;

// The columns [left, right) of a row that differ; left == right when none do.
void changedColumns(const std::uint8_t* was, const std::uint8_t* now, int& left, int& right) {
    // Narrows from both ends: differences at columns 10 and 20 give [10, 21), equal pixels between
    // them included.
    left = 0;
    right = screenWidth;
    while (left < right && was[left] == now[left]) ++left;
    while (right > left && was[right - 1] == now[right - 1]) --right;
}

}  // namespace

ShownFrame::Change ShownFrame::take(Screen& screen) {
    const int height = screen.height();
    // With another palette equal indices may mean other colours, and with another height the rows
    // scale differently, so either one reports the full screen.
    const bool comparable = height == height_ && screen.palette() == palette_;
    const int first = comparable ? std::min(screen.dirtyFirstRow(), height) : 0;
    const int end = comparable ? std::min(screen.dirtyEndRow(), height) : height;
    // Clears the dirty range, so it has to follow the two reads above.
    screen.takeDirty();
    Change change;
    if (!comparable) {
        change.all = {0, height, 0, screenWidth};
        change.bands[0] = change.all;
        change.count = 1;
    } else {
        int quiet = 0;  // unchanged rows since the last band's end
        for (int y = first; y < end; ++y) {
            if (std::memcmp(row(y), screen.row(y), screenWidth) == 0) {
                ++quiet;
                continue;
            }
            int left, right;
            changedColumns(row(y), screen.row(y), left, right);
            // Changes in rows 10 and 19 have 8 quiet rows between them and form one band [10, 20);
            // with the second in row 20 there would be two. Once maxBands exist, the last one
            // stretches over every later change, so the array cannot overflow.
            const bool joins = change.count > 0 && (quiet <= bandGap || change.count == maxBands);
            if (joins) {
                ScreenArea& band = change.bands[static_cast<std::size_t>(change.count - 1)];
                band.endRow = y + 1;
                band.firstColumn = std::min(band.firstColumn, left);
                band.endColumn = std::max(band.endColumn, right);
            } else {
                change.bands[static_cast<std::size_t>(change.count++)] = {y, y + 1, left, right};
            }
            quiet = 0;
        }
        // Dirty rows may have been rewritten with the same pixels; the copy then already matches.
        if (change.empty()) return change;
        // Bands are found from top to bottom, so the first gives the top row and the last the
        // bottom.
        change.all = change.bands[0];
        for (int i = 1; i < change.count; ++i) {
            const ScreenArea& band = change.bands[static_cast<std::size_t>(i)];
            change.all.endRow = band.endRow;
            change.all.firstColumn = std::min(change.all.firstColumn, band.firstColumn);
            change.all.endColumn = std::max(change.all.endColumn, band.endColumn);
        }
    }
    const ScreenArea& all = change.all;
    // One copy takes in the unchanged rows between bands as well, which are equal anyway. It
    // relies on the screen's rows lying one after another in memory.
    std::memcpy(pixels_.data() + static_cast<std::size_t>(all.firstRow) * screenWidth, screen.row(all.firstRow),
                static_cast<std::size_t>(all.endRow - all.firstRow) * screenWidth);
    palette_ = screen.palette();
    height_ = height;
    return change;
}

}  // namespace skv
