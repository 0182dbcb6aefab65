#include "log/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace skv {

namespace {

int systemOpen(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

}  // namespace

std::filesystem::path numbered(const std::filesystem::path& wanted, int n) {
    if (n == 1) return wanted;
    std::filesystem::path name = wanted.stem();
    name += "-" + std::to_string(n);
    name += wanted.extension();
    return wanted.parent_path() / name;
}

const LogFileOps& systemLogFileOps() {
    static const LogFileOps ops{systemOpen, ::write, ::fdatasync};
    return ops;
}

LogFile::LogFile(std::filesystem::path wanted, std::string header, const LogFileOps& ops)
    : wanted_(std::move(wanted)), ops_(ops), pending_(std::move(header)) {}

LogFile::~LogFile() {
    if (fd_ >= 0) {
        writePending();
        ops_.fdatasync(fd_);
        ::close(fd_);
    }
}

void LogFile::setFault(const char* what, int error) {
    fault_ = std::string(what) + " " + (path_.empty() ? wanted_ : path_).string() + ": " + std::strerror(error);
}

bool LogFile::create() {
    for (int n = 1; n <= maxNumberedNames; ++n) {
        const std::filesystem::path candidate = numbered(wanted_, n);
        const int fd = ops_.open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0666);
        if (fd >= 0) {
            std::lock_guard lock(fdMutex_);
            fd_ = fd;
            path_ = candidate;
            return true;
        }
        if (errno != EEXIST) {
            setFault("cannot create", errno);
            return false;
        }
    }
    setFault("cannot create", EEXIST);
    return false;
}

bool LogFile::writePending() {
    while (!pending_.empty()) {
        const ssize_t n = ops_.write(fd_, pending_.data(), pending_.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            setFault("cannot write", n < 0 ? errno : ENOSPC);
            return false;
        }
        // A short write leaves the rest of the row for the next try, so it still ends whole.
        pending_.erase(0, static_cast<std::size_t>(n));
    }
    fault_.clear();
    return true;
}

// The old file is still open: copy it, every row written so far, to a new file of its name.
void LogFile::rewriteRemoved() {
    int old;
    {
        std::lock_guard lock(fdMutex_);
        old = std::exchange(fd_, -1);
    }
    std::string written;
    char buffer[65536];
    off_t at = 0;
    for (ssize_t n; (n = ::pread(old, buffer, sizeof buffer, at)) > 0; at += n) written.append(buffer, n);
    ::close(old);
    pending_.insert(0, written);
    removed_ = false;
    ++rewrites_;
}

bool LogFile::append(std::string_view bytes) {
    pending_ += bytes;
    return retry();
}

bool LogFile::retry() {
    if (fd_ >= 0 && removed_) rewriteRemoved();
    if (fd_ < 0 && !create()) return false;
    return writePending();
}

std::optional<std::filesystem::path> LogFile::rescue(const std::filesystem::path& directory) {
    std::filesystem::path name = directory / wanted_.filename();
    name += ".rescued";
    LogFile copy(name, pending_, ops_);
    if (!copy.retry()) return std::nullopt;
    pending_.clear();
    return copy.path();
}

void LogFile::sync() {
    int fd;
    {
        std::lock_guard lock(fdMutex_);
        if (fd_ < 0) return;
        fd = ::dup(fd_);
    }
    if (fd < 0) return;
    ops_.fdatasync(fd);
    struct stat st{};
    if (fstat(fd, &st) == 0 && st.st_nlink == 0) removed_ = true;
    ::close(fd);
}

}  // namespace skv
