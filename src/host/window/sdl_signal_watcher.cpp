/*
 * A thread sleeps in poll() on the end-signal descriptor and on a private stop pipe. The first
 * makes it call wake_ once and finish; the second lets the destructor end the sleep and join the
 * thread.
 */
#include "host/window/sdl_signal_watcher.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <utility>

#include "host/devices/end_signals.h"

namespace skv {

SdlSignalWatcher::SdlSignalWatcher(std::function<void()> wake) : wake_(std::move(wake)) {
    if (pipe2(stopPipe_, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("cannot watch for signals");
    // Started last, since run() reads stopPipe_ straight away.
    thread_ = std::thread([this] { run(); });
}

SdlSignalWatcher::~SdlSignalWatcher() {
    const char stop = 0;
    [[maybe_unused]] ssize_t written = write(stopPipe_[1], &stop, 1);
    thread_.join();
    close(stopPipe_[0]);
    close(stopPipe_[1]);
}

void SdlSignalWatcher::run() {
    const int signals = endSignalDescriptor();
    pollfd fds[2] = {{stopPipe_[0], POLLIN, 0}, {signals, POLLIN, 0}};
    int n;
    do {
        n = ::poll(fds, signals >= 0 ? 2 : 1, -1);
    } while (n < 0 && errno == EINTR);
    // The stop pipe is looked at first: once the destructor has written to it, a signal found by
    // the same poll no longer calls wake_.
    if (n <= 0 || fds[0].revents) return;
    wake_();
}

}  // namespace skv
