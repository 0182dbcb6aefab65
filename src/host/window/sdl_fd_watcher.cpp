/*
 * A worker thread polls fd_ and calls wake_ once, then rests until arm() is called again, so input
 * still unread does not wake the owner over and over. The watching_ flag, guarded by the worker's
 * mutex, carries that request. The destructor ends the thread through a pipe polled beside fd_.
 */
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
    thread_.start([this] { run(); });
}

SdlFdWatcher::~SdlFdWatcher() {
    // A poll() in progress ends on the stop pipe.
    thread_.stop([this] {
        const char stop = 0;
        [[maybe_unused]] ssize_t written = write(stopPipe_[1], &stop, 1);
    });
    close(stopPipe_[0]);
    close(stopPipe_[1]);
}

void SdlFdWatcher::arm() {
    {
        std::lock_guard lock(thread_.mutex());
        if (watching_) return;
        watching_ = true;
    }
    thread_.notify();
}

void SdlFdWatcher::run() {
    for (;;) {
        {
            WorkerThread::Lock lock(thread_.mutex());
            if (!thread_.wait(lock, [this] { return watching_; })) return;
        }
        pollfd fds[2] = {{fd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        int n;
        do {
            n = ::poll(fds, 2, -1);
        } while (n < 0 && errno == EINTR);
        // The stop byte or a failed poll() ends the thread; a hang-up or error on fd_ goes on to
        // wake the owner.
        if (n < 0 || fds[1].revents) return;
        {
            std::lock_guard lock(thread_.mutex());
            // Cleared before wake_(), and the lock released, so that an arm() made in answer to
            // the wake is not lost.
            watching_ = false;
        }
        wake_();
    }
}

}  // namespace skv
