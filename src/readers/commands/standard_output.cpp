#include "readers/commands/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <streambuf>

namespace skv {

namespace {

// std::cout's bytes on their way to C's stdout, in blocks; errno is read right after the
// call that failed, before anything else can change it.
class RememberingBuffer : public std::streambuf {
public:
    RememberingBuffer() { setp(bytes_, bytes_ + sizeof bytes_); }
    bool failed() const { return failed_; }
    int error() const { return error_; }
    void forget() { failed_ = false, error_ = 0; }

protected:
    int_type overflow(int_type c) override {
        if (!drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override {
        if (!drain()) return -1;
        if (std::fflush(stdout) != 0) return note(), -1;
        return 0;
    }

private:
    bool drain() {
        const auto n = static_cast<std::size_t>(pptr() - pbase());
        setp(bytes_, bytes_ + sizeof bytes_);
        if (n > 0 && std::fwrite(bytes_, 1, n, stdout) != n) return note(), false;
        return true;
    }
    void note() {
        if (!failed_) error_ = errno;
        failed_ = true;
    }

    char bytes_[1 << 14];
    bool failed_ = false;
    int error_ = 0;
};

RememberingBuffer* remembering = nullptr;

}  // namespace

void keepStandardOutputErrors() {
    static RememberingBuffer buffer;
    remembering = &buffer;
    std::cout.rdbuf(&buffer);
}

int withOutputWritten(int status) {
    // The buffer is only ours while std::cout uses it (a test may have lent it another).
    RememberingBuffer* ours = remembering && std::cout.rdbuf() == remembering ? remembering : nullptr;
    errno = 0;
    std::cout.flush();
    const bool flushed = std::fflush(stdout) == 0;
    if (std::cout && flushed && !std::ferror(stdout) && !(ours && ours->failed())) return status;
    const int error = ours && ours->failed() ? ours->error() : errno;
    std::cerr << "skalventor: cannot write the output: " << (error != 0 ? std::strerror(error) : "the write failed")
              << "\n";
    // Told once: what comes after in this process starts afresh.
    if (ours) ours->forget();
    std::cout.clear();
    std::clearerr(stdout);
    return status == 0 ? 1 : status;
}

}  // namespace skv
