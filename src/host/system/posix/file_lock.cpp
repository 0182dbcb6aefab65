/*
 * flock() ties the lock to the open file description, so release() needs no unlock call: closing
 * the descriptor lets the lock go.
 */
#include "host/system/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace skv {

FileLock::Attempt FileLock::open() {
    const int fd = ::open(name_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        error_ = errno;
        return Attempt::failed;
    }
    handle_ = fd;
    return Attempt::done;
}

FileLock::Attempt FileLock::tryLock() {
    if (::flock(static_cast<int>(handle_), LOCK_EX | LOCK_NB) == 0) return Attempt::done;
    // An interrupting signal counts as busy, so the constructor pauses and tries again instead of
    // giving up.
    if (errno == EWOULDBLOCK || errno == EINTR) return Attempt::busy;
    error_ = errno;
    return Attempt::failed;
}

bool FileLock::nameStandsForFile() const {
    struct stat open {}, named {};
    // lstat() looks at the name itself, so a link put there does not match.
    return ::fstat(static_cast<int>(handle_), &open) == 0 && ::lstat(name_.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

void FileLock::release() {
    if (handle_ != invalid) ::close(static_cast<int>(handle_));
    handle_ = invalid;
    held_ = false;
}

void FileLock::removeWhileHeld() {
    // Unlinked while still locked: a waiter that gets the lock next finds the name gone and opens
    // anew.
    if (held_) ::unlink(name_.c_str());
    release();
}

}  // namespace skv
