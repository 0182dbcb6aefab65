#include "readers/commands/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace skv {

int withOutputWritten(int status) {
    // An output longer than the stream's buffer fails at an earlier write, and the streams
    // write nothing more once failed: the reason is the one that write left.
    const bool failedEarlier = !std::cout || std::ferror(stdout);
    const int earlierError = errno;
    errno = 0;
    std::cout.flush();
    const bool flushed = std::fflush(stdout) == 0;
    if (std::cout && flushed && !std::ferror(stdout)) return status;
    const int error = failedEarlier && earlierError != 0 ? earlierError : errno;
    std::cerr << "skalventor: cannot write the output: " << (error != 0 ? std::strerror(error) : "the write failed")
              << "\n";
    // Told once: what comes after in this process starts afresh.
    std::cout.clear();
    std::clearerr(stdout);
    return status == 0 ? 1 : status;
}

}  // namespace skv
