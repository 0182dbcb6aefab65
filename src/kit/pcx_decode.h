// Showing a picture from any byte source: the file for showPcxFile, memory for the
// fuzzer and tests. The source is read in 4,096-byte blocks, as the kit always did.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "host/devices/screen.h"
#include "kit/pcx.h"

namespace skv {

class PcxInput {
public:
    virtual ~PcxInput() = default;
    // Up to `size` bytes into dst: the count read, 0 at the end, or -1 on a read error.
    virtual std::ptrdiff_t read(std::uint8_t* dst, std::size_t size) = 0;
};

class MemoryPcxInput final : public PcxInput {
public:
    explicit MemoryPcxInput(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::ptrdiff_t read(std::uint8_t* dst, std::size_t size) override;

private:
    std::span<const std::uint8_t> bytes_;
};

// Checks the header and draws the picture at (x, y). A damaged file draws what it holds
// and nothing more: a file that ends early leaves the rest of the picture as the screen
// was (an unfinished line keeps its decoded part) and still returns 0; a count byte of
// 0xC0 is an empty run, its value byte consumed; 2-plane pictures go to planes 0 and 1;
// a picture with no pixels, no planes or zero-length lines draws nothing. Every loop is
// bounded by the bytes the source gives.
std::int16_t drawPcx(Screen& screen, PcxInput& input, int x, int y, KitDisplay display);

}  // namespace skv
