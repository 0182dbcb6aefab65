// The operating system's own character output, as the command interpreter and the run-time
// error report use it: a teletype at the console's cursor in the current text colour. It
// knows nothing of the console's text window: it wraps straight after column 80 and, at the
// bottom of the screen, scrolls the whole screen, last row included.
//
// Every byte is also copied, as UTF-8, to the host's console text, the copy a terminal sees.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "console/console.h"
#include "host/host.h"

namespace skv {

class SystemConsole {
public:
    using Bell = std::function<void()>;

    // Takes over the console's cursor. A pending wrap (column 81) is carried out first, as
    // the display's own cursor could not stand there.
    SystemConsole(Console& console, Host& host, Bell bell = {});

    // Bytes in code page 865. CR goes to column 1, LF to the next row, BS one column back,
    // BEL rings the bell; every other byte is drawn as its glyph.
    void write(std::string_view bytes);
    // Bytes that are text only (file names, listing lines): every byte is drawn as its
    // glyph, control codes included, and the terminal copy shows them as those symbols.
    void writeText(std::string_view bytes);
    // Carriage return and line feed.
    void endLine() { write("\r\n"); }

    int row() const { return console_.state().cursorRow; }
    int column() const { return console_.state().cursorColumn; }
    int lastRow() const { return console_.state().lastRow; }

private:
    void put(std::uint8_t byte);
    void drawGlyph(std::uint8_t byte);
    void lineFeed();
    void scrollScreen();

    Console& console_;
    Host& host_;
    Bell bell_;
};

}  // namespace skv
