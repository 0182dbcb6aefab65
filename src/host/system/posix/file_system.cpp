#include "host/system/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace skv {

namespace {

// The new name is only on the disk once the directory is.
void syncDirectoryOf(const std::filesystem::path& file) {
    std::filesystem::path directory = file.parent_path();
    if (directory.empty()) directory = ".";
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A rename that refuses to replace, or else a second name (which fails when the target
// exists); a file system with neither (FAT on a memory stick) gets a look and a rename,
// which another program could race.
int placeWithoutReplacing(const std::filesystem::path& written, const std::filesystem::path& target) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, written.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    if (::link(written.c_str(), target.c_str()) == 0) {
        ::unlink(written.c_str());
        return 0;
    }
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP) return errno;
    struct stat there {};
    if (::lstat(target.c_str(), &there) == 0) return EEXIST;
    return std::rename(written.c_str(), target.c_str()) == 0 ? 0 : errno;
}

}  // namespace

int replaceFile(const std::filesystem::path& written, const std::filesystem::path& target) {
    // rename() replaces the target in one step, and renaming a file onto itself leaves it alone.
    if (std::rename(written.c_str(), target.c_str()) != 0) return errno;
    syncDirectoryOf(target);
    return 0;
}

int placeNewFile(const std::filesystem::path& written, const std::filesystem::path& target) {
    if (const int error = placeWithoutReplacing(written, target); error != 0) return error;
    syncDirectoryOf(target);
    return 0;
}

OutputTarget outputTarget(const std::filesystem::path& name, int& error) {
    struct stat there {};
    if (::lstat(name.c_str(), &there) != 0) return OutputTarget::file;
    if (S_ISLNK(there.st_mode)) {
        // The link itself is replaced; what it points to is never written. One to a device
        // (a system's /dev/stdout) stays a link: it is not ours to replace.
        struct stat pointed {};
        if (::stat(name.c_str(), &pointed) != 0 || S_ISREG(pointed.st_mode)) return OutputTarget::file;
        error = ELOOP;
        return OutputTarget::refused;
    }
    if (S_ISDIR(there.st_mode)) {
        error = EISDIR;
        return OutputTarget::refused;
    }
    return S_ISREG(there.st_mode) ? OutputTarget::file : OutputTarget::device;
}

bool removeFile(const std::filesystem::path& name) { return ::unlink(name.c_str()) == 0; }

std::optional<FileIdentity> fileIdentity(const std::filesystem::path& name) {
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

std::optional<FileFacts> regularFileFacts(const std::filesystem::path& name) {
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return FileFacts{static_cast<std::uintmax_t>(info.st_size), info.st_mtime};
}

std::uintmax_t freeBytes(const std::filesystem::path& directory) {
    struct statvfs info {};
    if (::statvfs(directory.c_str(), &info) != 0) return 0;
    return static_cast<std::uintmax_t>(info.f_bavail) * info.f_frsize;
}

std::optional<LocalTime> localTime(std::time_t time) {
    LocalTime local;
    if (!localtime_r(&time, &local.fields)) return std::nullopt;
    local.utcOffsetSeconds = local.fields.tm_gmtoff;
    return local;
}

std::optional<std::filesystem::path> homeDirectory() {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return std::nullopt;
    return std::filesystem::path(home);
}

}  // namespace skv
