// Where decoded picture bytes go: a cursor over the picture's plane lines that draws
// each picture line as soon as its planes are complete, clipped to the screen.
#pragma once

#include <cstdint>

#include "host/devices/screen.h"
#include "kit/pcx_encode.h"
#include "kit/pcx_header.h"

namespace skv {

class PcxCanvas {
public:
    // The header's planes must be 1 to 4; 2 planes go to screen planes 0 and 1.
    PcxCanvas(Screen& screen, const PcxHeader& header, int x, int y);

    // True once the last picture line that fits above the bottom edge is complete.
    bool done() const { return line_ >= lines_; }

    // `count` copies of value at the cursor. A run carries on across plane lines and
    // picture lines; what lies past the last line that fits is dropped.
    void put(std::uint8_t value, int count);

    // Draws what an unfinished line holds: its complete plane lines and the decoded
    // start of the current one. The rest of that line keeps the screen's bits.
    void drawUnfinishedLine();

private:
    void drawLine(int planesDone, int bytesDone);
    std::uint8_t pixelMask(int column) const;

    Screen& screen_;
    int planes_ = 0;
    int bytesPerLine_ = 0;
    int y_ = 0;
    int startColumn_ = 0;                 // screen byte column of plane line byte 0
    int columnBegin_ = 0, columnEnd_ = 0; // screen columns that are drawn
    int lastByte_ = 0;                    // plane line byte holding pixel Xmax
    std::uint8_t lastByteMask_ = 0xFF;
    int lines_ = 0;                       // picture lines decoded
    int line_ = 0, plane_ = 0, pos_ = 0;
    ScreenPlaneLines decoded_{};          // the current line's planes, by screen column
};

}  // namespace skv
