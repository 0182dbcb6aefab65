#include "host/system/stdin_keys.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace skv {

namespace {
constexpr std::size_t chunkBytes = 4096;
}

StdinKeys::Source StdinKeys::classify(int fd) {
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0) return Source::keyboard;
    if (S_ISREG(info.st_mode)) return Source::file;
    if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)) return Source::stream;
    return Source::keyboard;
}

// A pipe is asked before each read instead: no reader of its own.
struct StdinKeys::Reader {};

StdinKeys::StdinKeys(int fd) : fd_(fd), source_(classify(fd)), eof_(false) {}

StdinKeys::~StdinKeys() = default;

void StdinKeys::readAvailable() {
    if (eof_ || source_ == Source::keyboard) return;
    if (source_ == Source::stream) {
        // A pipe or socket read would wait for the writer; ask first.
        pollfd ready{fd_, POLLIN, 0};
        int n;
        do {
            n = ::poll(&ready, 1, 0);
        } while (n < 0 && errno == EINTR);
        if (n == 0) return;
        if (n < 0) {
            eof_ = true;
            return;
        }
    }
    unsigned char chunk[chunkBytes];
    ssize_t got;
    do {
        got = ::read(fd_, chunk, sizeof chunk);
    } while (got < 0 && errno == EINTR);
    if (got > 0) {
        buffer_.insert(buffer_.end(), chunk, chunk + got);
    } else if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
        eof_ = true;
    }
}

}  // namespace skv
