/*
 * Swaps the last text row between its own pixels and the key line. toggle copies the pixels into
 * saved_ before writing, and restore puts them back; a filled saved_ is also what marks the line
 * as shown.
 */
#include "console/line_function_keys.h"

namespace skv {

LineFunctionKeys::~LineFunctionKeys() { restore(); }

std::string LineFunctionKeys::text() {
    std::string line;
    for (int key = 1; key <= 10; ++key) {
        std::string field = std::to_string(key);
        field.resize(8, ' ');
        line += field;
    }
    return line;
}

void LineFunctionKeys::toggle() {
    if (shown()) {
        restore();
        return;
    }
    Screen& screen = console_.screen();
    const int top = console_.cellHeight() * (console_.state().lastRow - 1);
    for (int y = top; y < top + console_.cellHeight(); ++y)
        saved_.insert(saved_.end(), screen.row(y), screen.row(y) + screenWidth);
    // Column 80 leaves the wrap pending: the last row never scrolls.
    console_.locate(console_.state().lastRow, 1);
    for (char c : text()) console_.writeChar(static_cast<std::uint8_t>(c));
}

void LineFunctionKeys::restore() {
    if (saved_.empty()) return;
    Screen& screen = console_.screen();
    const int top = console_.cellHeight() * (console_.state().lastRow - 1);
    // Pixel lines lie end to end in saved_, so index screenWidth is the first pixel of the second
    // line.
    for (int i = 0; i < static_cast<int>(saved_.size()); ++i)
        screen.setPixel(i % screenWidth, top + i / screenWidth, saved_[i]);
    // Emptying it makes a later restore, such as the destructor's, do nothing.
    saved_.clear();
}

}  // namespace skv
