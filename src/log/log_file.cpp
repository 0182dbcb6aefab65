#include "log/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
    : wanted_(std::move(wanted)), header_(std::move(header)), ops_(ops), pending_(header_) {
    if (!header_.empty()) pendingRows_.push_back(header_.size());
    headerPending_ = !header_.empty();
}

LogFile::~LogFile() {
    if (fd_ >= 0) {
        writePending();
        sync();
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
            ++fdGeneration_;
            path_ = candidate;
            wholeLength_ = 0;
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
    bool written = true;
    while (pendingWritten_ < pending_.size()) {
        const ssize_t n = ops_.write(fd_, pending_.data() + pendingWritten_, pending_.size() - pendingWritten_);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            setFault("cannot write", n < 0 ? errno : ENOSPC);
            written = false;
            break;
        }
        // A short write leaves the rest of the row for the next try, so it still ends whole.
        pendingWritten_ += static_cast<std::size_t>(n);
    }
    std::size_t whole = 0;
    while (!pendingRows_.empty() && pendingRows_.front() <= pendingWritten_ - whole) {
        whole += pendingRows_.front();
        pendingRows_.pop_front();
        headerPending_ = false;
    }
    pending_.erase(0, whole);
    pendingWritten_ -= whole;
    wholeLength_ += static_cast<off_t>(whole);
    if (written) fault_.clear();
    return written;
}

// The old file is still open: copy it, every whole row written so far, to a new file of
// its name.
void LogFile::rewriteRemoved() {
    int old;
    {
        std::lock_guard lock(fdMutex_);
        old = std::exchange(fd_, -1);
        ++fdGeneration_;
        removed_ = false;
    }
    std::string written;
    char buffer[65536];
    for (off_t at = 0; at < wholeLength_;) {
        const ssize_t n = ::pread(old, buffer, static_cast<std::size_t>(std::min<off_t>(sizeof buffer, wholeLength_ - at)), at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
    ::close(old);
    if (!written.empty()) {
        pending_.insert(0, written);
        pendingRows_.push_front(written.size());
        headerPending_ = true;
    }
    // The head of a row cut short was in the old file only: the row goes out whole.
    pendingWritten_ = 0;
    wholeLength_ = 0;
    ++rewrites_;
}

void LogFile::cutToWholeRows() {
    if (fd_ < 0 || pendingWritten_ == 0) return;
    if (::ftruncate(fd_, wholeLength_) == 0) pendingWritten_ = 0;
}

bool LogFile::append(std::string_view rows) {
    if (!rows.empty()) {
        pending_ += rows;
        pendingRows_.push_back(rows.size());
    }
    return retry();
}

bool LogFile::retry() {
    if (fd_ >= 0 && removed_) rewriteRemoved();
    if (fd_ < 0 && !create()) return false;
    return writePending();
}

std::optional<std::filesystem::path> LogFile::rescue(const std::filesystem::path& directory) {
    cutToWholeRows();
    std::filesystem::path name = directory / wanted_.filename();
    name += ".rescued";
    // Every pending part starts with the header while the file holds none of it.
    const std::string_view rows = std::string_view(pending_).substr(headerPending_ ? header_.size() : 0);
    LogFile copy(name, header_, ops_);
    if (!copy.append(rows) || !copy.sync()) {
        copy.abandon();
        return std::nullopt;
    }
    pending_.clear();
    pendingRows_.clear();
    pendingWritten_ = 0;
    return copy.path();
}

// A rescue file that could not be written whole is of no use to anyone.
void LogFile::abandon() {
    if (fd_ < 0) return;
    ::close(std::exchange(fd_, -1));
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

bool LogFile::sync() {
    int fd;
    std::uint64_t generation;
    {
        std::lock_guard lock(fdMutex_);
        if (fd_ < 0) return true;
        fd = ::dup(fd_);
        generation = fdGeneration_;
    }
    if (fd < 0) return true;
    const bool synced = ops_.fdatasync(fd) == 0;
    const int error = errno;
    struct stat st{};
    const bool gone = fstat(fd, &st) == 0 && st.st_nlink == 0;
    ::close(fd);
    std::lock_guard lock(fdMutex_);
    // What was seen of a descriptor since replaced is no news of the file in use.
    if (generation != fdGeneration_) return true;
    if (gone) removed_ = true;
    // EINVAL: a file that has no syncing (a pipe, a character device), not a lost row.
    if (synced || error == EINVAL) return true;
    int none = 0;
    syncFault_.compare_exchange_strong(none, error);
    return false;
}

}  // namespace skv
