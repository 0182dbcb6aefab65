/*
 * Works on one descriptor with unbuffered system calls. open() turns a mode into flags, and the
 * handle it stores serves the transfers and queries until close() gives it up. The transfers start
 * again when a signal interrupts them, and their other errors go through failed(), which keeps
 * errno in error_.
 */
#include "host/system/system_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace skv {

namespace {

int descriptor(std::intptr_t handle) { return static_cast<int>(handle); }

int flagsFor(SystemFile::Open mode) {
    // Non-blocking opens make a FIFO of the name fail or return instead of waiting for
    // the other side; they change nothing for a regular file.
    switch (mode) {
        case SystemFile::Open::read: return O_RDONLY | O_NONBLOCK;
        case SystemFile::Open::readNoLink: return O_RDONLY | O_NONBLOCK | O_NOFOLLOW;
        case SystemFile::Open::device: return O_WRONLY | O_NOFOLLOW | O_NONBLOCK;
        // O_EXCL fails with EEXIST on a name already there, even a dangling link, so no existing
        // file is overwritten.
        case SystemFile::Open::createNew: return O_WRONLY | O_CREAT | O_EXCL;
        // On Linux O_APPEND makes pwrite() append whatever its offset, so writeAllAt() cannot
        // patch a file opened this way.
        case SystemFile::Open::appendNew: return O_RDWR | O_CREAT | O_EXCL | O_APPEND;
    }
    return O_RDONLY;
}

}  // namespace

SystemFile SystemFile::open(const std::filesystem::path& name, Open mode) {
    const int fd = ::open(name.c_str(), flagsFor(mode) | O_CLOEXEC, 0666);
    SystemFile file(fd);
    if (fd < 0) {
        noteFileError(file.error_ = errno);
    } else if (mode == Open::device) {
        // A FIFO with a reader is written as a pipe is: waiting while it is full.
        struct stat info {};
        // Without O_CREAT a missing name has already failed; a regular file or folder found here
        // is turned away before a byte is written.
        if (::fstat(fd, &info) != 0 || S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)) {
            noteFileError(file.error_ = EEXIST);
            file.close();
            return file;
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    return file;
}

void SystemFile::release(std::intptr_t handle) { ::close(descriptor(handle)); }

// Must run before another call can change errno; it returns false so that callers can end with "||
// failed()".
bool SystemFile::failed() {
    error_ = errno;
    noteFileError(error_);
    return false;
}

bool nameTakenError(int code) { return code == EEXIST; }

// May return fewer bytes than asked; 0 is the end of the file, -1 an error.
long long SystemFile::read(void* data, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(descriptor(handle_), data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed();
        return n;
    }
}

long long SystemFile::readAt(void* data, std::size_t size, long long offset) {
    for (;;) {
        const ssize_t n = ::pread(descriptor(handle_), data, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed();
        return n;
    }
}

// May take only part of the data; the caller has to send the rest.
long long SystemFile::write(const void* data, std::size_t size) {
    for (;;) {
        const ssize_t n = ::write(descriptor(handle_), data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed();
        return n;
    }
}

bool SystemFile::writeAllAt(const void* data, std::size_t size, long long offset) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // After a short write the rest follows on: 4 of 10 bytes taken at offset 100 leave 6 for
        // offset 104.
        const ssize_t n = ::pwrite(descriptor(handle_), bytes, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failed();
        // No progress without an error would loop forever, so it is reported as a full disk.
        if (n == 0) {
            noteFileError(error_ = ENOSPC);
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

bool SystemFile::sync() {
    // EINVAL: a file that has no syncing (a pipe, a character device), not a lost write.
    return ::fdatasync(descriptor(handle_)) == 0 || errno == EINVAL || failed();
}

bool SystemFile::truncate(long long length) {
    return ::ftruncate(descriptor(handle_), static_cast<off_t>(length)) == 0 || failed();
}

bool SystemFile::isRegular() {
    struct stat info {};
    if (::fstat(descriptor(handle_), &info) != 0) return failed();
    return S_ISREG(info.st_mode);
}

bool SystemFile::removed() {
    struct stat info {};
    // An open file outlives its names: no links left means the last one was removed.
    return ::fstat(descriptor(handle_), &info) == 0 && info.st_nlink == 0;
}

bool SystemFile::close() {
    if (!valid()) return false;
    // The handle is emptied first, so a failed close is never repeated on a number that another
    // open may have reused.
    const int fd = descriptor(std::exchange(handle_, invalid));
    return ::close(fd) == 0 || failed();
}

SystemFile SystemFile::duplicate() {
    // The copy is closed on its own but shares the file position with the original.
    SystemFile copy(::fcntl(descriptor(handle_), F_DUPFD_CLOEXEC, 0));
    if (!copy.valid()) copy.error_ = errno;
    return copy;
}

std::string errorText(int code) { return std::strerror(code); }

int diskFullError() { return ENOSPC; }

}  // namespace skv
