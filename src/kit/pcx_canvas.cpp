/*
 * Turns a stream of decoded bytes into screen pixels, one picture line at a time. The constructor
 * works out once which screen columns and how many lines can show. put() fills the plane buffers
 * and, when the last plane of a line is full, calls drawLine(), which merges the bits into the
 * pixels already there. If the input ends early, drawUnfinishedLine() must follow to show what the
 * buffers still hold.
 */
#include "kit/pcx_canvas.h"

#include <algorithm>
#include <cstring>

#include "kit/pcx_planes.h"

namespace skv {

namespace {

// Rounds towards minus infinity, so x = -1 gives column -1; plain division would give 0 and shift
// the picture right.
int floorDiv8(int value) { return value >= 0 ? value / 8 : -((7 - value) / 8); }

}  // namespace

PcxCanvas::PcxCanvas(Screen& screen, const PcxHeader& header, int x, int y)
    : screen_(screen), planes_(header.planes), bytesPerLine_(header.bytesPerLine), y_(y),
      startColumn_(floorDiv8(x)) {
    // If the test below fails, lines_ stays 0, so done() is true from the start and put() drops
    // everything.
    const int width = header.width();
    const int height = header.height();
    // Nothing to decode in a picture without pixels or planes; a zero line length would
    // otherwise never advance the cursor.
    if (width <= 0 || height <= 0 || bytesPerLine_ <= 0 || planes_ < 1 || planes_ > pcxPlaneCount) return;
    lines_ = std::max(0, std::min(height, screen.height() - y));
    const int pictureBytes = (width + 7) / 8;
    lastByte_ = pictureBytes - 1;
    // Width 10 takes 2 bytes, the last masked with 0xC0, so its 6 padding bits never reach the
    // screen.
    if (width % 8 != 0) lastByteMask_ = static_cast<std::uint8_t>(0xFF << (8 - width % 8));
    const int drawnBytes = std::min(bytesPerLine_, pictureBytes);
    columnBegin_ = std::max(0, startColumn_);
    columnEnd_ = std::max(columnBegin_, std::min(screenBytesPerLine, startColumn_ + drawnBytes));
}

void PcxCanvas::put(std::uint8_t value, int count) {
    while (count > 0 && !done()) {
        // A run is split at the end of a plane line: with 3 bytes left, a run of 5 puts 3 here and
        // 2 in the next.
        const int k = std::min(count, bytesPerLine_ - pos_);
        const int begin = std::max(columnBegin_, startColumn_ + pos_);
        const int end = std::min(columnEnd_, startColumn_ + pos_ + k);
        if (begin < end) std::memset(decoded_[plane_].data() + begin, value, static_cast<std::size_t>(end - begin));
        pos_ += k;
        count -= k;
        if (pos_ < bytesPerLine_) continue;
        pos_ = 0;
        if (++plane_ < planes_) continue;
        drawLine(planes_, 0);
        plane_ = 0;
        ++line_;
    }
}

void PcxCanvas::drawUnfinishedLine() {
    if (!done() && (plane_ > 0 || pos_ > 0)) drawLine(plane_, pos_);
}

std::uint8_t PcxCanvas::pixelMask(int column) const {
    return column - startColumn_ == lastByte_ ? lastByteMask_ : std::uint8_t{0xFF};
}

void PcxCanvas::drawLine(int planesDone, int bytesDone) {
    const int screenY = y_ + line_;
    // Lines above the top edge are decoded to keep the cursor right, but not drawn.
    if (screenY < 0 || screenY >= screen_.height()) return;
    const std::uint8_t* row = screen_.row(screenY);
    for (int column = columnBegin_; column < columnEnd_; ++column) {
        const std::uint64_t lanes = spreadPlaneByte(pixelMask(column));
        std::uint64_t replace = 0, value = 0;
        for (int q = 0; q < pcxPlaneCount; ++q) {
            // A 1-plane picture writes all four planes at once; fewer than 4 leave the rest.
            const int source = planes_ == 1 ? 0 : q;
            if (source >= planes_) continue;
            const bool have = source < planesDone || (source == planesDone && column - startColumn_ < bytesDone);
            if (!have) continue;
            // Each lane is 0 or 1, so a shift of at most 3 stays inside it.
            replace |= lanes << q;
            value |= spreadPlaneByte(decoded_[source][column]) << q;
        }
        if (replace == 0) continue;
        const std::uint64_t old = loadPixels8(row + 8 * column);
        const std::uint64_t pixels = (old & ~replace) | (value & replace);
        for (int i = 0; i < 8; ++i)
            screen_.setPixel(8 * column + i, screenY, static_cast<std::uint8_t>(pixels >> (8 * i)));
    }
}

}  // namespace skv
