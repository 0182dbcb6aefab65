/*
 * Gives the picture tests their scratch directories, byte-level file access, repeatable noise
 * screens, PPM conversion and shell commands. The PPM functions build on the byte functions, and a
 * tool's output reaches the tests as a file that readPpm parses. Failures come back as an empty
 * result or false, so callers have to check sizes or statuses.
 */
#include "pcx_test_support.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

#include <gtest/gtest.h>

namespace skv::test {

// The process id and the test's name keep parallel runs apart. Leftovers under the same name are
// deleted first.
ScratchDir::ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "skv-pcx-" + std::to_string(::getpid());
    if (info) name += std::string("-") + info->test_suite_name() + "-" + info->name();
    // Parameterized tests have slashes in their names, which would otherwise create nested
    // directories.
    for (char& c : name)
        if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    // The overload with an error code does not throw, as a destructor must not.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// A file that cannot be opened yields no bytes, just like an empty one.
Bytes readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::filesystem::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void drawNoise(Screen& screen, std::uint32_t seed) {
    // The standard fixes this generator's output, so a seed gives the same picture on every
    // platform.
    std::mt19937 random(seed);
    for (int y = 0; y < screenMaxHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) screen.setPixel(x, y, static_cast<std::uint8_t>(random() & 15));
}

RgbImage readPpm(const std::filesystem::path& file) {
    const Bytes bytes = readBytes(file);
    std::size_t pos = 0;
    auto token = [&]() {
        std::string text;
        while (pos < bytes.size()) {
            const char c = static_cast<char>(bytes[pos]);
            if (c == '#') {
                while (pos < bytes.size() && bytes[pos] != '\n') ++pos;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++pos;
                // Exactly one whitespace character after a token is consumed. After 255 that
                // leaves pos on the first pixel byte, even if that byte looks like a space.
                if (!text.empty()) break;
            } else {
                text += c;
                ++pos;
            }
        }
        return text;
    };
    RgbImage image;
    if (token() != "P6") return {};
    image.width = std::atoi(token().c_str());
    image.height = std::atoi(token().c_str());
    if (token() != "255") return {};
    const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
    // Text that is not a number reads as 0 and is rejected here, as is truncated pixel data.
    if (image.width <= 0 || image.height <= 0 || bytes.size() - pos < 3 * count) return {};
    for (std::size_t i = 0; i < count; ++i, pos += 3) image.pixels.push_back({bytes[pos], bytes[pos + 1], bytes[pos + 2]});
    return image;
}

void writePpm(const std::filesystem::path& file, const RgbImage& image) {
    const std::string head = "P6\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n255\n";
    Bytes bytes(head.begin(), head.end());
    for (const Rgb& p : image.pixels) bytes.insert(bytes.end(), {p.r, p.g, p.b});
    writeBytes(file, bytes);
}

bool toolAvailable(const std::string& program) {
    return runCommand("command -v " + program + " >/dev/null 2>&1");
}

bool runCommand(const std::string& commandLine) { return std::system(commandLine.c_str()) == 0; }

}  // namespace skv::test
