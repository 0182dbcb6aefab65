// An exclusive lock held through a lock file while the object lives, for programs that
// change one shared thing in turns (exports into one dataset). The system lets the lock
// go when the process ends, however it ends, so a killed holder never blocks the next.
// The file stays, but for removeWhileHeld(): a lock is only taken once the name still
// stands for the file locked, so that a program that waited on a removed file tries again.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>

namespace skv {

class FileLock {
public:
    // Waits up to `wait` for the lock on `name`, created when missing and never opened
    // through a link.
    FileLock(const std::filesystem::path& name, std::chrono::milliseconds wait);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return held_; }
    // Removes the lock file, for a folder that goes again with it; the lock is let go.
    void removeWhileHeld();
    // Why it is not held: the system's code (errorText()), or 0 when another program held
    // the lock for all of the wait.
    int error() const { return error_; }

private:
    static constexpr std::intptr_t invalid = -1;
    enum class Attempt { done, busy, failed };
    // The system's halves: open the file (busy while one being removed cannot be opened
    // yet), try the lock once, tell whether the name still stands for the file, close.
    Attempt open();
    Attempt tryLock();
    bool nameStandsForFile() const;
    void release();

    std::filesystem::path name_;
    std::intptr_t handle_ = invalid;
    bool held_ = false;
    int error_ = 0;
};

}  // namespace skv
