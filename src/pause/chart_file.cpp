#include "pause/chart_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "host/devices/cp865.h"
#include "kit/pcx.h"
#include "log/log_file.h"

namespace skv {

namespace {

constexpr int createAttempts = 100;

std::string reasonFor(int error) { return error != 0 ? std::strerror(error) : "cannot be written"; }

// A new file no other program has a name for: created exclusively, with the mode an
// ordinary new file gets. Hidden, and not a picture name, so no listing shows it.
int createOwnFile(const std::filesystem::path& directory, std::filesystem::path& name) {
    static std::minstd_rand random(static_cast<unsigned>(::getpid()) ^ std::random_device{}());
    for (int attempt = 0; attempt < createAttempts; ++attempt) {
        name = directory / (".skalventor-" + std::to_string(::getpid()) + "-" + std::to_string(random()) + ".part");
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

std::filesystem::path directoryOf(const std::filesystem::path& file) {
    const std::filesystem::path directory = file.parent_path();
    return directory.empty() ? "." : directory;
}

// A new name in a directory lasts a power cut only once the directory is synced.
void syncDirectory(const std::filesystem::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The whole picture, synced, in a file of this session's own in `directory`; the reason
// when it cannot be, and then nothing is left behind.
std::optional<std::string> writeOwnChart(const Screen& chart, int bottom, const std::filesystem::path& directory,
                                         std::filesystem::path& own) {
    const int fd = createOwnFile(directory, own);
    if (fd < 0) return reasonFor(errno);
    errno = 0;
    if (savePcxRegion(chart, fd, 0, 0, screenWidth, bottom, 0, KitDisplay::ready) != 0) {
        const int error = errno;
        ::unlink(own.c_str());
        return reasonFor(error);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> chartFilePath(std::string_view typedName) {
    if (typedName.empty() || typedName.find('\0') != std::string_view::npos) return std::nullopt;
    return std::filesystem::path(cp865ToUtf8(typedName));
}

std::optional<std::string> replaceWith(const std::filesystem::path& written, const std::filesystem::path& target) {
    // rename() replaces the target in one step: there is never a moment without a picture,
    // and renaming a file onto itself leaves it alone.
    if (std::rename(written.c_str(), target.c_str()) != 0) return std::string(std::strerror(errno));
    syncDirectory(directoryOf(target));
    return std::nullopt;
}

std::optional<std::string> saveChartAs(const Screen& chart, int bottom, const std::filesystem::path& target) {
    std::filesystem::path own;
    if (auto failure = writeOwnChart(chart, bottom, directoryOf(target), own)) return failure;
    std::optional<std::string> failure = replaceWith(own, target);
    if (failure) ::unlink(own.c_str());
    return failure;
}

std::variant<std::filesystem::path, std::string> saveChartAsNew(const Screen& chart, int bottom,
                                                                const std::filesystem::path& wanted) {
    std::filesystem::path own;
    if (auto failure = writeOwnChart(chart, bottom, directoryOf(wanted), own)) return *failure;
    // A link takes a name only while it is free: no file is ever replaced.
    int error = EEXIST;
    for (int n = 1; n <= maxNumberedNames && error == EEXIST; ++n) {
        const std::filesystem::path name = numbered(wanted, n);
        if (::link(own.c_str(), name.c_str()) == 0) {
            ::unlink(own.c_str());
            syncDirectory(directoryOf(wanted));
            return name;
        }
        error = errno;
    }
    ::unlink(own.c_str());
    return reasonFor(error);
}

std::optional<FileIdentity> fileIdentity(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

}  // namespace skv
