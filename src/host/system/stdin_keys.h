// Keys from redirected standard input: when it is a file, a pipe or a socket, each byte is
// one key and the keyboard is not read. A terminal, a console or a character device (a
// desktop launcher's /dev/null, Windows' NUL) leaves the keyboard in charge. Taking a key
// never waits. On POSIX a pipe is asked with poll() before each read; on Windows a thread
// of its own reads it, and a window host waits on its arrival event
// (system/win32/stdin_arrival.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

namespace skv {

class StdinKeys {
public:
    enum class Source { keyboard, file, stream };

    // What the C runtime's descriptor `fd` is as a key source (an invalid descriptor counts
    // as the keyboard).
    static Source classify(int fd);

    // Does not take ownership of `fd`.
    explicit StdinKeys(int fd = 0);
    ~StdinKeys();
    StdinKeys(const StdinKeys&) = delete;
    StdinKeys& operator=(const StdinKeys&) = delete;

    bool redirected() const { return source_ != Source::keyboard; }
    Source source() const { return source_; }
    int fd() const { return fd_; }

    // Takes in whatever is already there without waiting; true when a key is waiting.
    bool poll();
    // The next byte, if one is already there.
    std::optional<std::uint8_t> take();
    // The input has reached its end and every byte of it has been taken.
    bool ended() const { return eof_ && buffer_.empty(); }
    // A stream with nothing buffered and more to come: worth waiting for.
    bool waitingForData() const { return source_ == Source::stream && !eof_ && buffer_.empty(); }

    // The system's reading of a stream (a thread on Windows); nothing on POSIX.
    struct Reader;
    const Reader* reader() const { return reader_.get(); }

private:
    void readAvailable();

    int fd_;
    Source source_;
    bool eof_;
    std::deque<std::uint8_t> buffer_;
    std::unique_ptr<Reader> reader_;
};

}  // namespace skv
