#include "session/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

// Puts the finished file `own` in place as `target` unless something is there already; 0 or
// the error. In one step where the file system can: a rename that refuses to replace, or a
// second name (which fails when the target exists). A file system with neither (FAT on a
// memory stick) gets a look and a rename, which another program could race.
int placeWithoutReplacing(const std::filesystem::path& own, const std::filesystem::path& target) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, own.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    if (::link(own.c_str(), target.c_str()) == 0) {
        ::unlink(own.c_str());
        return 0;
    }
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP) return errno;
    struct stat there {};
    if (::lstat(target.c_str(), &there) == 0) return EEXIST;
    return std::rename(own.c_str(), target.c_str()) == 0 ? 0 : errno;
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
    const int placed = placeWithoutReplacing(own, target);
    if (placed != 0) {
        ::unlink(own.c_str());
        return std::string(std::strerror(placed));
    }
    syncDirectoryOf(target);
    return std::nullopt;
}

}  // namespace skv
