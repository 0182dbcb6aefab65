#include "host/system/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace skv {

namespace {
constexpr auto retryInterval = std::chrono::milliseconds(20);
}

FileLock::FileLock(const std::filesystem::path& name, std::chrono::milliseconds wait) {
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        error_ = errno;
        return;
    }
    handle_ = fd;
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            error_ = errno;
            return;
        }
        if (std::chrono::steady_clock::now() >= until) return;
        std::this_thread::sleep_for(retryInterval);
    }
}

FileLock::~FileLock() {
    if (handle_ != invalid) ::close(static_cast<int>(handle_));
}

}  // namespace skv
