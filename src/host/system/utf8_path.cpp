/*
 * Converts between UTF-8 strings and paths through char8_t text, which std::filesystem takes as
 * UTF-8 on every system.
 */
#include "host/system/utf8_path.h"

namespace skv {

std::filesystem::path pathFromUtf8(std::string_view name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

std::string utf8Name(const std::filesystem::path& path) {
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

}  // namespace skv
