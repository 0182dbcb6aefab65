#pragma once

#include <filesystem>

#include "host/devices/screen.h"

namespace skv {

// Writes the visible screen through its current palette; false (with errno kept) on failure.
bool writeScreenPng(const Screen& screen, const std::filesystem::path& file);

}  // namespace skv
