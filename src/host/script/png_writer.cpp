// The screen's PNG is encoded by stb_image_write: 8-bit RGB, each row with the filter
// that suits it, one zlib stream. The bytes depend on nothing but the pixels and that one
// header, so they are the same on every system.
#include "host/script/png_writer.h"

#include <new>

#include "host/system/staged_file.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace skv {

namespace {

using Bytes = std::vector<std::uint8_t>;

void append(void* context, void* data, int size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    static_cast<Bytes*>(context)->insert(static_cast<Bytes*>(context)->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> encodeScreenPng(const Screen& screen, int rows) {
    const int height = rows > 0 && rows < screen.height() ? rows : screen.height();
    constexpr int rowBytes = 3 * screenWidth;
    Bytes rgb;
    rgb.reserve(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = screen.row(y);
        for (int x = 0; x < screenWidth; ++x) {
            const Rgb c = screen.paletteColor(row[x]);
            rgb.insert(rgb.end(), {c.r, c.g, c.b});
        }
    }
    Bytes png;
    // It fails only when its memory runs out.
    if (!stbi_write_png_to_func(append, &png, screenWidth, height, 3, rgb.data(), rowBytes)) throw std::bad_alloc();
    return png;
}

bool writeScreenPng(const Screen& screen, const std::filesystem::path& file, int rows) {
    const Bytes png = encodeScreenPng(screen, rows);
    StagedFile out(file);
    out.write(png.data(), png.size());
    return out.place() == 0;
}

}  // namespace skv
