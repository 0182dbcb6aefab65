// File names are UTF-8 inside the program on every system. A std::filesystem::path made
// from a plain string would take the bytes in the system's own code page on Windows, so
// names cross into and out of paths only here.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace skv {

std::filesystem::path pathFromUtf8(std::string_view name);
std::string utf8Name(const std::filesystem::path& path);

}  // namespace skv
