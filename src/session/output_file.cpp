#include "session/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "pause/chart_file.h"

namespace skv {

namespace {

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::optional<std::string> writeWholeFile(const std::filesystem::path& target, std::string_view bytes, OnExisting mode) {
    std::filesystem::path directory = target.parent_path();
    if (directory.empty()) directory = ".";
    std::filesystem::path own;
    const int fd = createOwnFile(directory, own);
    if (fd < 0) return std::string(std::strerror(errno));
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
        const int error = written ? errno : writeError;
        ::unlink(own.c_str());
        return std::string(std::strerror(error != 0 ? error : EIO));
    }
    if (mode == OnExisting::replace) {
        std::optional<std::string> failure = replaceWith(own, target);
        if (failure) ::unlink(own.c_str());
        return failure;
    }
    // A second name for the finished file fails when the target exists, where a rename
    // would replace it.
    const bool linked = ::link(own.c_str(), target.c_str()) == 0;
    const int linkError = errno;
    ::unlink(own.c_str());
    if (!linked) return std::string(std::strerror(linkError));
    const int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}

}  // namespace skv
