// A PNG of our own rather than a library's: the same bytes on every system, and nothing
// to link on one where the library is missing. 8-bit RGB, no filter, one zlib stream of
// fixed-Huffman deflate whose matches look back one pixel or one row: the screen is
// large plain areas, and those two reach nearly all its repeats.
#include "host/script/png_writer.h"

#include <array>
#include <string_view>
#include <vector>

#include "host/system/staged_file.h"

namespace skv {

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::array<std::uint32_t, 256>& crcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

void putBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Deflate's bit stream: values go in from the least significant bit, Huffman codes from
// their most significant one.
class BitWriter {
public:
    explicit BitWriter(Bytes& out) : out_(out) {}
    void bits(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) put((value >> i) & 1);
    }
    void code(std::uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i) put((code >> i) & 1);
    }
    void flush() {
        if (filled_ > 0) out_.push_back(current_);
        current_ = 0;
        filled_ = 0;
    }

private:
    void put(std::uint32_t bit) {
        current_ |= static_cast<std::uint8_t>(bit << filled_);
        if (++filled_ == 8) flush();
    }
    Bytes& out_;
    std::uint8_t current_ = 0;
    int filled_ = 0;
};

// The fixed literal/length code of RFC 1951, 3.2.6.
void literalOrLength(BitWriter& w, int symbol) {
    if (symbol < 144) w.code(0x30 + symbol, 8);
    else if (symbol < 256) w.code(0x190 + symbol - 144, 9);
    else if (symbol < 280) w.code(symbol - 256, 7);
    else w.code(0xC0 + symbol - 280, 8);
}

constexpr std::array<int, 29> lengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                            31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> lengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                             2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> distanceBase = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                              33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                              1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> distanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                               6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr int minMatch = 3, maxMatch = 258, maxDistance = 32768;

void match(BitWriter& w, int length, int distance) {
    int l = 28;
    while (lengthBase[l] > length) --l;
    literalOrLength(w, 257 + l);
    w.bits(length - lengthBase[l], lengthExtra[l]);
    int d = 29;
    while (distanceBase[d] > distance) --d;
    w.code(d, 5);
    w.bits(distance - distanceBase[d], distanceExtra[d]);
}

Bytes deflate(const Bytes& data, std::size_t rowBytes) {
    Bytes out{0x78, 0x01};
    BitWriter w(out);
    w.bits(1, 1);  // the last block
    w.bits(1, 2);  // fixed Huffman codes
    const std::size_t looks[] = {3, rowBytes};
    for (std::size_t i = 0; i < data.size();) {
        std::size_t bestLength = 0, bestDistance = 0;
        for (std::size_t distance : looks) {
            if (distance > i || distance > maxDistance) continue;
            std::size_t length = 0;
            while (length < maxMatch && i + length < data.size() && data[i + length] == data[i + length - distance])
                ++length;
            if (length > bestLength) bestLength = length, bestDistance = distance;
        }
        if (bestLength >= minMatch) {
            match(w, static_cast<int>(bestLength), static_cast<int>(bestDistance));
            i += bestLength;
        } else {
            literalOrLength(w, data[i++]);
        }
    }
    literalOrLength(w, 256);
    w.flush();
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    putBigEndian(out, (b << 16) | a);
    return out;
}

void chunk(Bytes& png, std::string_view type, const Bytes& body) {
    putBigEndian(png, static_cast<std::uint32_t>(body.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type.begin(), type.end());
    png.insert(png.end(), body.begin(), body.end());
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = start; i < png.size(); ++i) crc = crcTable()[(crc ^ png[i]) & 0xFF] ^ (crc >> 8);
    putBigEndian(png, crc ^ 0xFFFFFFFFu);
}

}  // namespace

std::vector<std::uint8_t> encodeScreenPng(const Screen& screen, int rows) {
    const int height = rows > 0 && rows < screen.height() ? rows : screen.height();
    const std::size_t rowBytes = 1 + 3 * screenWidth;
    Bytes raw;
    raw.reserve(rowBytes * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        const std::uint8_t* row = screen.row(y);
        for (int x = 0; x < screenWidth; ++x) {
            const Rgb c = screen.paletteColor(row[x]);
            raw.insert(raw.end(), {c.r, c.g, c.b});
        }
    }
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    putBigEndian(header, screenWidth);
    putBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, no interlace
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", deflate(raw, rowBytes));
    chunk(png, "IEND", {});
    return png;
}

bool writeScreenPng(const Screen& screen, const std::filesystem::path& file, int rows) {
    const Bytes png = encodeScreenPng(screen, rows);
    StagedFile out(file);
    out.write(png.data(), png.size());
    return out.place() == 0;
}

}  // namespace skv
