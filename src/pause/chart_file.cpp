#include "pause/chart_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/devices/cp865.h"

namespace skv {

std::optional<std::filesystem::path> chartFilePath(std::string_view typedName) {
    if (typedName.empty() || typedName.find('\0') != std::string_view::npos) return std::nullopt;
    return std::filesystem::path(cp865ToUtf8(typedName));
}

std::optional<std::string> replaceWith(const std::filesystem::path& written, const std::filesystem::path& target) {
    // rename() replaces the target in one step: there is never a moment without a picture,
    // and renaming a file onto itself leaves it alone.
    if (std::rename(written.c_str(), target.c_str()) != 0) return std::string(std::strerror(errno));
    std::filesystem::path directory = target.parent_path();
    if (directory.empty()) directory = ".";
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return std::nullopt;
}

}  // namespace skv
