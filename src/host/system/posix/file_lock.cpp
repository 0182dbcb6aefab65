#include "host/system/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace skv {

namespace {

constexpr auto retryInterval = std::chrono::milliseconds(20);

// The name still stands for the open file: it was not removed while we waited for it.
bool nameStandsFor(const std::filesystem::path& name, int fd) {
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::lstat(name.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

}  // namespace

FileLock::FileLock(const std::filesystem::path& name, std::chrono::milliseconds wait) : name_(name) {
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (handle_ == invalid) {
            const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
            if (fd < 0) {
                error_ = errno;
                return;
            }
            handle_ = fd;
        }
        const int fd = static_cast<int>(handle_);
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (nameStandsFor(name, fd)) {
                held_ = true;
                return;
            }
            release();  // a removed lock file: the next one is taken anew
            continue;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            error_ = errno;
            return;
        }
        if (std::chrono::steady_clock::now() >= until) return;
        std::this_thread::sleep_for(retryInterval);
    }
}

void FileLock::release() {
    if (handle_ != invalid) ::close(static_cast<int>(handle_));
    handle_ = invalid;
    held_ = false;
}

void FileLock::removeWhileHeld() {
    if (held_) ::unlink(name_.c_str());
    release();
}

FileLock::~FileLock() { release(); }

}  // namespace skv
