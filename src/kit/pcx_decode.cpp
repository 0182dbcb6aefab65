/*
 * Decodes a PCX stream into a PcxCanvas through one block that is refilled in place. drawPcx()
 * first checks the file, then the display, then the picture's format, so a file that is not PCX
 * gives -3000 even without a display. Only after these checks can anything reach the screen.
 */
#include "kit/pcx_decode.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "kit/pcx_canvas.h"
#include "kit/pcx_header.h"

namespace skv {

namespace {

constexpr std::size_t blockSize = 4096;
// A count byte and its value never straddle a refill: ten bytes of margin.
constexpr std::size_t refillMark = blockSize - 10;

// Fills block[from, blockSize) as far as the source goes; false on a read error.
bool fillBlock(PcxInput& input, std::array<std::uint8_t, blockSize>& block, std::size_t& length) {
    // read() may give less than asked, so it is called until the block is full or the source ends.
    while (length < blockSize) {
        const std::ptrdiff_t got = input.read(block.data() + length, blockSize - length);
        if (got < 0) return false;
        if (got == 0) break;
        length += static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace

std::ptrdiff_t MemoryPcxInput::read(std::uint8_t* dst, std::size_t size) {
    const std::size_t n = std::min(size, bytes_.size());
    if (n > 0) std::memcpy(dst, bytes_.data(), n);
    bytes_ = bytes_.subspan(n);
    return static_cast<std::ptrdiff_t>(n);
}

std::int16_t drawPcx(Screen& screen, PcxInput& input, int x, int y, KitDisplay display) {
    std::array<std::uint8_t, blockSize> block{};
    std::size_t length = 0;
    if (!fillBlock(input, block, length)) return pcx::readError;
    if (length == 0 || block[0] != pcx::manufacturerZsoft) return pcx::notPcx;
    if (display == KitDisplay::none) return pcx::noDisplay;
    if (display == KitDisplay::notInGraphicsMode) return pcx::notGraphicsMode;
    const PcxHeader header = readPcxHeader(std::span(block.data(), length));
    if (header.planes > pcxPlaneCount || header.bitsPerPixel != 1) return pcx::noDisplay;

    PcxCanvas canvas(screen, header, x, y);
    std::size_t pos = pcx::headerSize;
    while (!canvas.done()) {
        if (pos >= length) break;
        const std::uint8_t byte = block[pos];
        if (byte >= pcx::runMark) {
            // A count byte with no value after it ends the picture, just as the end of the file
            // does.
            if (pos + 1 >= length) break;
            // 0xC5 0x0F puts 0x0F five times.
            canvas.put(block[pos + 1], byte - pcx::runMark);
            pos += 2;
        } else {
            canvas.put(byte, 1);
            pos += 1;
        }
        if (pos >= refillMark) {
            // At pos 4087 in a full block, the 9 unread bytes move to the front and up to 4,087
            // new ones follow.
            std::memmove(block.data(), block.data() + pos, length - pos);
            length -= pos;
            pos = 0;
            if (!fillBlock(input, block, length)) {
                canvas.drawUnfinishedLine();
                return pcx::readError;
            }
        }
    }
    canvas.drawUnfinishedLine();
    return pcx::ok;
}

}  // namespace skv
