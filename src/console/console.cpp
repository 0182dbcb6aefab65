/*
 * Turns text, numbers and lines into pixel writes on a Screen held by reference, guided by one
 * state record for mode, cursor, colours and last point. Printed text passes a fit test, then goes
 * character by character through writeChar, which carries out a pending wrap and paints one cell.
 * A newline moves the cursor down or scrolls the window; the row below the window stays out of the
 * scrolling and is reached only through locate. Lines run from the last point and leave it at
 * their end.
 */
#include "console/console.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "console/runtime_error.h"

namespace skv {

namespace {

// Every console argument must first fit a byte.
int checkedByte(int value) {
    if (value < 0 || value > 255) raiseError(ErrorCode::illegalFunctionCall);
    return value;
}

// For every glyph row byte, its eight pixels as 0xFF (set, leftmost bit first) or 0.
const std::array<std::array<std::uint8_t, 8>, 256>& glyphRowMasks() {
    // Built once, on the first call. The row byte 0xA0, for example, gives 0xFF at pixels 0 and 2
    // and 0 elsewhere.
    static const auto masks = [] {
        std::array<std::array<std::uint8_t, 8>, 256> m{};
        for (int bits = 0; bits < 256; ++bits)
            for (int dx = 0; dx < 8; ++dx) m[bits][dx] = (bits & (0x80 >> dx)) ? 0xFF : 0;
        return m;
    }();
    return masks;
}

}  // namespace

// The reference is kept, so the screen must outlive the console.
Console::Console(Screen& screen) : screen_(screen) {}

int Console::cellHeight() const { return state_.mode == ScreenMode::mode640x350 ? 14 : 16; }

// Must pick the font whose glyph height equals cellHeight, since the painting loops read that many
// bytes from a glyph.
const Font& Console::font() const {
    return state_.mode == ScreenMode::mode640x350 ? font8x14() : font8x16();
}

void Console::setScreenMode(ScreenMode mode) {
    // Starting from a fresh state drops the old cursor and colours; the fields set below are those
    // that differ by mode. 350 / 14 gives 25 text rows and 480 / 16 gives 30, the last of them
    // outside the scrolling window.
    state_ = ConsoleState{};
    state_.mode = mode;
    bool ega = mode == ScreenMode::mode640x350;
    state_.windowBottom = ega ? 24 : 29;
    state_.lastRow = ega ? 25 : 30;
    state_.lastPoint = ega ? PixelPoint{320, 175} : PixelPoint{320, 240};
    screen_.setHeight(ega ? 350 : 480);
    screen_.fill(0);
    screen_.resetPalette();
}

void Console::locate(int row, std::optional<int> column) {
    checkedByte(row);
    if (column) checkedByte(*column);
    // The last row is named apart because it lies one below windowBottom. Everything is checked
    // before the cursor moves, so a refused call leaves it where it was.
    bool rowOk = (row >= 1 && row <= state_.windowBottom) || row == state_.lastRow;
    bool columnOk = !column || (*column >= 1 && *column <= 80);
    if (!rowOk || !columnOk) raiseError(ErrorCode::illegalFunctionCall);
    state_.cursorRow = row;
    if (column) state_.cursorColumn = *column;
}

void Console::setColor(std::optional<int> foreground, std::optional<int> background) {
    if (foreground) checkedByte(*foreground);
    if (background) checkedByte(*background);
    if (foreground && *foreground > 15) raiseError(ErrorCode::illegalFunctionCall);
    // A background is accepted in the 640 x 350 mode alone, as 0 to 63. Both arguments are checked
    // before either is stored.
    if (background && (state_.mode != ScreenMode::mode640x350 || *background > 63))
        raiseError(ErrorCode::illegalFunctionCall);
    if (foreground) state_.foregroundColor = *foreground;
    if (background) {
        state_.backgroundRegister = *background;
        // Redefines palette entry 0 instead of repainting, so pixels already holding 0 change
        // colour with it.
        screen_.setPaletteColor(0, egaColor(*background));
    }
}

// A glyph row a byte at a time: its eight pixels, in the text colour, go out together, and
// a cell that already shows them (the status line, rewritten every pass) is left alone.
void Console::paintCell(int row, int column, std::uint8_t code) {
    const int h = cellHeight();
    const std::uint8_t* glyph = font().glyph(code);
    const int x0 = 8 * (column - 1);
    const int y0 = h * (row - 1);
    const auto fg = static_cast<std::uint8_t>(state_.foregroundColor);
    for (int dy = 0; dy < h; ++dy) {
        const std::array<std::uint8_t, 8>& lit = glyphRowMasks()[glyph[dy]];
        std::uint8_t pixels[8];
        // The mask keeps the whole colour number where the glyph is set and leaves 0 elsewhere, so
        // the cell's old contents are replaced.
        for (int dx = 0; dx < 8; ++dx) pixels[dx] = lit[dx] & fg;
        screen_.setEight(x0, y0 + dy, pixels);
    }
}

void Console::writeChar(std::uint8_t code) {
    // The wrap waits for the next character: filling column 80 leaves the cursor at 81, so a full
    // bottom line does not scroll until more is written.
    if (state_.cursorColumn == 81) newline();
    paintCell(state_.cursorRow, state_.cursorColumn, code);
    ++state_.cursorColumn;
}

void Console::xorGlyphAtCursor(std::uint8_t code) {
    const int h = cellHeight();
    // With a wrap pending the cursor stands at 81, outside the grid, so the glyph is drawn over
    // column 80.
    const int column = std::min(state_.cursorColumn, 80);
    const std::uint8_t* glyph = font().glyph(code);
    const int x0 = 8 * (column - 1);
    const int y0 = h * (state_.cursorRow - 1);
    const auto fg = static_cast<std::uint8_t>(state_.foregroundColor);
    for (int dy = 0; dy < h; ++dy)
        for (int dx = 0; dx < 8; ++dx)
            if (glyph[dy] & (0x80 >> dx))
                screen_.setPixel(x0 + dx, y0 + dy, screen_.pixel(x0 + dx, y0 + dy) ^ fg);
}

void Console::scrollWindow() {
    const int h = cellHeight();
    // With 16-pixel cells and windowBottom 29, 448 pixel rows move up by 16 and rows 448 to 463
    // are cleared; the last text row, from 464, is untouched.
    screen_.moveRows(h, 0, h * (state_.windowBottom - 1));
    screen_.fillRows(h * (state_.windowBottom - 1), h * state_.windowBottom - 1, 0);
}

void Console::newline() {
    state_.cursorColumn = 1;
    if (state_.cursorRow < state_.windowBottom) {
        ++state_.cursorRow;
    } else {
        // Also taken from the last row: the cursor comes back up into the window, which scrolls.
        state_.cursorRow = state_.windowBottom;
        scrollWindow();
    }
}

void Console::printText(std::string_view text, LineEnding ending) {
    // Text that would cross column 80 starts on a new row: at column 75, six characters fit (74 +
    // 6 = 80) and seven do not. At column 1 a longer text is simply wrapped by writeChar.
    if (!text.empty() && state_.cursorColumn > 1 &&
        (state_.cursorColumn - 1) + static_cast<long>(text.size()) > 80)
        newline();
    for (char c : text) writeChar(static_cast<std::uint8_t>(c));
    if (ending == LineEnding::newline) newline();
}

// The blank added behind the number counts in the fit test.
void Console::printNumber(Single value, LineEnding ending) { printText(formatSingle(value) + " ", ending); }

void Console::printNumber(std::int64_t value, LineEnding ending) {
    printText(integerText(value) + " ", ending);
}

void Console::printSpaces(int n) {
    // The count is taken modulo 80: 85 writes 5 blanks, 80 writes none, and a negative count none.
    for (int i = 0; i < std::max(n, 0) % 80; ++i) writeChar(' ');
}

std::string Console::spaceString(int n) {
    if (n < 0) raiseError(ErrorCode::illegalFunctionCall);
    return std::string(static_cast<size_t>(n), ' ');
}

void Console::clearScreen() {
    screen_.fill(0);
    state_.cursorRow = 1;
    state_.cursorColumn = 1;
    // Mode, colours and palette survive a clear; the last point returns to the middle of the
    // screen.
    state_.lastPoint = state_.mode == ScreenMode::mode640x350 ? PixelPoint{320, 175} : PixelPoint{320, 240};
}

void Console::drawLine(double x1, double y1, double x2, double y2, int color) {
    state_.lastPoint = {toPixel(x1), toPixel(y1)};
    lineTo(x2, y2, color);
}

void Console::lineTo(double x2, double y2, int color) {
    PixelPoint to{toPixel(x2), toPixel(y2)};
    std::uint8_t c;
    // -1 stands for the current text colour, and numbers outside 0 to 15 become 15.
    if (color == -1) c = static_cast<std::uint8_t>(state_.foregroundColor);
    else if (color >= 0 && color <= 15) c = static_cast<std::uint8_t>(color);
    else c = 15;
    plotLine(state_.lastPoint, to, c);
    state_.lastPoint = to;
}

// One pixel per step of the longer axis; only the part on the screen is walked, so a
// line far off the screen costs nothing.
void Console::plotLine(PixelPoint a, PixelPoint b, std::uint8_t color) {
    // Widened first, because the difference of two 32-bit coordinates may not fit in 32 bits.
    const std::int64_t dx = std::int64_t{b.x} - a.x;
    const std::int64_t dy = std::int64_t{b.y} - a.y;
    const bool flat = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t major0 = flat ? a.x : a.y;
    const std::int64_t major1 = flat ? b.x : b.y;
    const std::int64_t minor0 = flat ? a.y : a.x;
    const std::int64_t dMajor = major1 - major0;
    const std::int64_t dMinor = flat ? dy : dx;
    const std::int64_t majorLimit = flat ? screenWidth - 1 : screen_.height() - 1;
    const std::int64_t minorLimit = flat ? screen_.height() - 1 : screenWidth - 1;
    // Clipping moves only the loop bounds. Each minor coordinate is still reckoned from the
    // original start, so the visible part keeps its slope and place.
    const std::int64_t lo = std::max<std::int64_t>(std::min(major0, major1), 0);
    const std::int64_t hi = std::min<std::int64_t>(std::max(major0, major1), majorLimit);
    for (std::int64_t m = lo; m <= hi; ++m) {
        std::int64_t minor = minor0;
        // Zero here means both ends coincide, as this is the longer axis; the single point is then
        // plotted.
        if (dMajor != 0) {
            // Nearest pixel to the exact line, halves rounded up.
            std::int64_t num = 2 * (m - major0) * dMinor;
            std::int64_t den = 2 * dMajor;
            if (den < 0) {
                num = -num;
                den = -den;
            }
            num += den / 2;
            std::int64_t q = num / den;
            // Division truncates toward zero, so a negative remainder needs one step down to give
            // the floor. From (0,0) to (4,-2) at m = 2: num is -8 + 4 = -4, den 8, q goes from 0
            // to -1, the exact height.
            if (num % den != 0 && num < 0) --q;
            minor = minor0 + q;
        }
        if (minor < 0 || minor > minorLimit) continue;
        if (flat) screen_.setPixel(static_cast<int>(m), static_cast<int>(minor), color);
        else screen_.setPixel(static_cast<int>(minor), static_cast<int>(m), color);
    }
}

}  // namespace skv
