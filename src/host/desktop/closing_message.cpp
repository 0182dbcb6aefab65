/*
 * Paints a final notice straight into the pixel screen. The text is first cut into rows of code
 * page bytes, with a blank row and the closing hint appended, and the rows are then drawn
 * downwards until one no longer fits. Nothing is presented here; the caller does that.
 */
#include "host/desktop/closing_message.h"

#include <algorithm>
#include <string>
#include <vector>

#include "host/devices/cp865.h"
#include "host/devices/font.h"

namespace skv {

namespace {

constexpr int columns = screenWidth / 8;
constexpr std::uint8_t background = 1;
constexpr std::uint8_t foreground = 15;
constexpr std::string_view howToEnd = "Press a key or close the window to end.";

// The text's lines in the code page, each wrapped into rows of the screen's width.
std::vector<std::string> screenRows(std::string_view text) {
    std::vector<std::string> rows;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        // Converted before wrapping, so that one byte is one column.
        const std::string line = utf8ToCp865(text.substr(start, end - start), '?');
        // The wrap loop skips an empty line, so its blank row is added here.
        if (line.empty()) rows.emplace_back();
        // Cut after the last blank that fits, or at the width where a word is longer.
        for (std::size_t at = 0; at < line.size();) {
            std::size_t length = std::min<std::size_t>(columns, line.size() - at);
            // The search includes the byte just past the width: with a blank at offset 80, the row
            // takes 81 bytes and the next starts at 81. That last blank sets no pixels.
            if (at + length < line.size())
                if (const std::size_t blank = line.rfind(' ', at + length); blank != std::string::npos && blank > at)
                    length = blank - at + 1;
            rows.push_back(line.substr(at, length));
            at += length;
        }
        start = end + 1;
    }
    rows.emplace_back();
    rows.emplace_back(howToEnd);
    return rows;
}

// Sets only the glyphs' lit pixels, so the background must already be filled.
void drawRow(Screen& screen, int top, const std::string& cp865) {
    const Font& font = font8x16();
    for (std::size_t column = 0; column < cp865.size(); ++column) {
        const std::uint8_t* glyph = font.glyph(static_cast<std::uint8_t>(cp865[column]));
        for (int y = 0; y < font.height && top + y < screen.height(); ++y)
            for (int x = 0; x < 8; ++x)
                if (glyph[y] & (0x80 >> x)) screen.setPixel(static_cast<int>(column) * 8 + x, top + y, foreground);
    }
}

}  // namespace

void drawClosingMessage(Screen& screen, std::string_view text) {
    // Colours 1 and 15 are blue and white only in the default palette.
    screen.resetPalette();
    screen.fill(background);
    const int rowHeight = font8x16().height;
    int top = rowHeight;
    for (const std::string& row : screenRows(text)) {
        if (top + rowHeight > screen.height()) break;
        drawRow(screen, top, row);
        top += rowHeight;
    }
}

}  // namespace skv
