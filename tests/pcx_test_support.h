// Shared pieces of the picture file tests: scratch directories, files as bytes, PPM
// images from the independent tools, and the screens we save.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/devices/screen.h"
#include "sample_chart.h"

namespace skv::test {

using Bytes = std::vector<std::uint8_t>;

// An empty directory for this test alone, removed when the object goes.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

Bytes readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const Bytes& bytes);

// Every pixel an independent random colour: runs are rare and the file is large.
void drawNoise(Screen& screen, std::uint32_t seed);

struct RgbImage {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Reads a binary (P6) PPM with maxval 255; an empty image if the file is not one.
RgbImage readPpm(const std::filesystem::path& file);
void writePpm(const std::filesystem::path& file, const RgbImage& image);

// True when `program` can be run from the shell.
bool toolAvailable(const std::string& program);
// Runs a shell command line; true when it exits with status 0.
bool runCommand(const std::string& commandLine);

}  // namespace skv::test
