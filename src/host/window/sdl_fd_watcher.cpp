#include "host/window/sdl_fd_watcher.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <utility>

namespace skv {

SdlFdWatcher::SdlFdWatcher(int fd, std::function<void()> wake) : fd_(fd), wake_(std::move(wake)) {
    if (pipe2(stopPipe_, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("cannot watch for input");
    thread_ = std::thread([this] { run(); });
}

SdlFdWatcher::~SdlFdWatcher() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    armed_.notify_one();
    const char stop = 0;
    [[maybe_unused]] ssize_t written = write(stopPipe_[1], &stop, 1);
    thread_.join();
    close(stopPipe_[0]);
    close(stopPipe_[1]);
}

void SdlFdWatcher::arm() {
    {
        std::lock_guard lock(mutex_);
        if (watching_) return;
        watching_ = true;
    }
    armed_.notify_one();
}

void SdlFdWatcher::run() {
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            armed_.wait(lock, [this] { return watching_ || stopping_; });
            if (stopping_) return;
        }
        pollfd fds[2] = {{fd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        int n;
        do {
            n = ::poll(fds, 2, -1);
        } while (n < 0 && errno == EINTR);
        if (n < 0 || fds[1].revents) return;
        {
            std::lock_guard lock(mutex_);
            watching_ = false;
        }
        wake_();
    }
}

}  // namespace skv
