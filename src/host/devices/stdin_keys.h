// Keys from redirected standard input: when it is a file, a pipe or a socket, each byte is
// one key and the keyboard is not read. A terminal or a character device (a desktop
// launcher's /dev/null) leaves the keyboard in charge. Reading never blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "host/devices/redirected_keys.h"

namespace skv {

class StdinKeys final : public RedirectedKeys {
public:
    enum class Source { keyboard, file, stream };

    // What `fd` is as a key source (fstat; an invalid descriptor counts as the keyboard).
    static Source classify(int fd);

    // Does not take ownership of `fd`.
    explicit StdinKeys(int fd = 0);

    bool redirected() const override { return source_ != Source::keyboard; }
    Source source() const { return source_; }
    int fd() const { return fd_; }

    // Reads whatever is already there without waiting; true when a key is waiting.
    bool poll() override;
    // The next byte, if one is already there.
    std::optional<std::uint8_t> take() override;
    // The input has reached its end and every byte of it has been taken.
    bool ended() const override { return eof_ && buffer_.empty(); }
    // A stream with nothing buffered and more to come: worth watching the descriptor.
    bool waitingForData() const { return source_ == Source::stream && !eof_ && buffer_.empty(); }

private:
    void readAvailable();

    int fd_;
    Source source_;
    bool eof_;
    std::deque<std::uint8_t> buffer_;
};

}  // namespace skv
