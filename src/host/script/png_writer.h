#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "host/devices/screen.h"

namespace skv {

// The visible screen (or its top `rows` lines) through its current palette, as a PNG file's
// bytes: the same on every system.
std::vector<std::uint8_t> encodeScreenPng(const Screen& screen, int rows = 0);

// Writes that PNG as `file`, whole or not at all; false on failure (lastFileError() says why).
bool writeScreenPng(const Screen& screen, const std::filesystem::path& file, int rows = 0);

}  // namespace skv
