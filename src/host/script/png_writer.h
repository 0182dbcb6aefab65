#pragma once

#include <filesystem>

#include "host/devices/screen.h"

namespace skv {

// Writes the visible screen (or its top `rows` lines) through its current palette; false
// (with errno kept) on failure.
bool writeScreenPng(const Screen& screen, const std::filesystem::path& file, int rows = 0);

}  // namespace skv
