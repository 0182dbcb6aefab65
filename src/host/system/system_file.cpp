/*
 * Holds the parts that make no system call themselves: passing on the handle, the thread's last
 * error, and the loop that finishes short writes. A move leaves its source invalid, so only one
 * object closes the handle.
 */
#include "host/system/system_file.h"

#include <utility>

namespace skv {

namespace {
thread_local int lastError = 0;
}

int lastFileError() { return lastError; }
void clearFileError() { lastError = 0; }
void noteFileError(int code) { lastError = code; }

SystemFile::~SystemFile() {
    if (valid()) release(handle_);
}

SystemFile::SystemFile(SystemFile&& other) noexcept
    : handle_(std::exchange(other.handle_, invalid)), appending_(other.appending_), error_(other.error_) {}

SystemFile& SystemFile::operator=(SystemFile&& other) noexcept {
    // Without this check a self-move would close the handle and keep its number.
    if (this != &other) {
        if (valid()) release(handle_);
        handle_ = std::exchange(other.handle_, invalid);
        appending_ = other.appending_;
        error_ = other.error_;
    }
    return *this;
}

bool SystemFile::alreadyExists() const { return nameTakenError(error_); }

// If 4 of 10 bytes are written, the next call gets the last 6. Zero written counts as a full disk,
// since retrying might never end.
bool SystemFile::writeAll(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        const long long n = write(bytes, size);
        if (n < 0) return false;
        if (n == 0) {
            noteFileError(error_ = diskFullError());
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace skv
