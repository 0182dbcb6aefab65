// The text console over the pixel screen: two graphics modes, each with a text grid, a
// cursor with a pending wrap at column 81, window scrolling, number output and straight
// lines with single-precision end points.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/basic_numbers.h"
#include "host/devices/font.h"
#include "host/devices/screen.h"

namespace skv {

enum class ScreenMode { mode640x350, mode640x480 };
enum class LineEnding { newline, stay };

struct PixelPoint {
    std::int32_t x = 0, y = 0;
};

struct ConsoleState {
    ScreenMode mode = ScreenMode::mode640x480;
    int cursorRow = 1;
    int cursorColumn = 1;  // 81: the last character filled column 80, wrap pending
    int windowBottom = 29;
    int lastRow = 30;
    int foregroundColor = 15;
    PixelPoint lastPoint{320, 240};
    int backgroundRegister = 0;  // displayed colour of index 0, 640 x 350 only
};

class Console {
public:
    explicit Console(Screen& screen);

    void setScreenMode(ScreenMode mode);
    void locate(int row, std::optional<int> column = std::nullopt);
    void setColor(std::optional<int> foreground, std::optional<int> background = std::nullopt);
    void printText(std::string_view text, LineEnding ending);
    void printNumber(Single value, LineEnding ending);
    void printNumber(std::int64_t value, LineEnding ending);
    void printNumber(int value, LineEnding ending) { printNumber(std::int64_t{value}, ending); }
    void printSpaces(int n);
    static std::string spaceString(int n);
    void clearScreen();
    void drawLine(double x1, double y1, double x2, double y2, int color);
    void lineTo(double x2, double y2, int color);
    void newline();

    // Character output without the fit test: what line input echoes through.
    void writeChar(std::uint8_t code);
    // Draws a glyph at the cursor cell by exclusive-or in the text colour (the line
    // editor's cursor); drawing it twice restores the cell.
    void xorGlyphAtCursor(std::uint8_t code);

    const ConsoleState& state() const { return state_; }
    int cellHeight() const;
    const Font& font() const;
    Screen& screen() { return screen_; }

private:
    void paintCell(int row, int column, std::uint8_t code);
    void scrollWindow();
    void plotLine(PixelPoint from, PixelPoint to, std::uint8_t color);

    Screen& screen_;
    ConsoleState state_;
};

}  // namespace skv
