#include "host/script/png_writer.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace skv {

bool writeScreenPng(const Screen& screen, const std::filesystem::path& file, int rows) {
    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
    if (!out) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out.get());
    const int height = rows > 0 && rows < screen.height() ? rows : screen.height();
    png_set_IHDR(png, info, screenWidth, static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> line(screenWidth * 3);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = screen.row(y);
        for (int x = 0; x < screenWidth; ++x) {
            Rgb c = screen.paletteColor(row[x]);
            line[3 * x] = c.r;
            line[3 * x + 1] = c.g;
            line[3 * x + 2] = c.b;
        }
        png_write_row(png, line.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fflush(out.get()) == 0;
}

}  // namespace skv
