#include "host/system/end_requests.h"
#include "host/system/posix/end_signal_descriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace skv {

namespace {

std::atomic<int> caught{0};
int wakePipe[2] = {-1, -1};

extern "C" void noteSignal(int signal) {
    // The write may set errno under the code the signal interrupted.
    const int savedErrno = errno;
    int none = 0;
    caught.compare_exchange_strong(none, signal);
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(wakePipe[1], &byte, 1);
    errno = savedErrno;
}

}  // namespace

void watchEndRequests() {
    if (wakePipe[0] < 0 && pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe[0] = wakePipe[1] = -1;
    struct sigaction action{};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // The handler stays for a repeated signal: reset to the default, a second one within
    // the few milliseconds before the end would kill the program with its log unclosed.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

EndRequest pendingEndRequest() {
    switch (caught.load(std::memory_order_relaxed)) {
        case SIGINT: return EndRequest::interrupt;
        case SIGTERM: return EndRequest::terminate;
        case SIGHUP: return EndRequest::hangup;
        default: return EndRequest::none;
    }
}

int endSignalDescriptor() { return wakePipe[0]; }

}  // namespace skv
