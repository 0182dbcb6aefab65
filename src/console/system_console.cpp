#include "console/system_console.h"

#include <string>

#include "host/devices/cp865.h"

namespace skv {

namespace {

constexpr std::uint8_t bel = 7;
constexpr std::uint8_t backspace = 8;
constexpr std::uint8_t lf = 10;
constexpr std::uint8_t cr = 13;

}  // namespace

SystemConsole::SystemConsole(Console& console, Host& host, Bell bell)
    : console_(console), host_(host), bell_(std::move(bell)) {
    if (column() > 80) {
        lineFeed();
        console_.locate(row(), 1);
    }
}

void SystemConsole::write(std::string_view bytes) {
    std::string copy;
    for (char c : bytes) {
        auto byte = static_cast<std::uint8_t>(c);
        put(byte);
        // The bell is a sound, not text for the terminal; the line's own moves pass on,
        // and every other byte goes as the glyph the screen drew for it.
        if (byte == cr || byte == lf || byte == backspace) copy += c;
        else if (byte != bel) copy += cp865GlyphsToUtf8(std::string_view(&c, 1));
    }
    if (!copy.empty()) host_.consoleText(copy);
}

void SystemConsole::writeText(std::string_view bytes) {
    for (char c : bytes) drawGlyph(static_cast<std::uint8_t>(c));
    if (!bytes.empty()) host_.consoleText(cp865GlyphsToUtf8(bytes));
}

void SystemConsole::put(std::uint8_t byte) {
    switch (byte) {
        case bel:
            if (bell_) bell_();
            return;
        case backspace:
            if (column() > 1) console_.locate(row(), column() - 1);
            return;
        case lf:
            lineFeed();
            return;
        case cr:
            console_.locate(row(), 1);
            return;
        default:
            drawGlyph(byte);
            return;
    }
}

void SystemConsole::drawGlyph(std::uint8_t byte) {
    // The console paints the cell and steps on; a step past column 80 wraps at once.
    console_.writeChar(byte);
    if (column() > 80) {
        lineFeed();
        console_.locate(row(), 1);
    }
}

void SystemConsole::lineFeed() {
    const int lastRow = console_.state().lastRow;
    if (row() < lastRow) {
        console_.locate(row() + 1);
    } else {
        scrollScreen();
    }
}

void SystemConsole::scrollScreen() {
    const int h = console_.cellHeight();
    const int lastRow = console_.state().lastRow;
    Screen& screen = console_.screen();
    screen.moveRows(h, 0, h * (lastRow - 1));
    screen.fillRows(h * (lastRow - 1), h * lastRow - 1, 0);
}

}  // namespace skv
