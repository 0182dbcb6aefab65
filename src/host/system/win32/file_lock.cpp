#include "host/system/file_lock.h"

#include <windows.h>

#include "host/system/file_system.h"

namespace skv {

namespace {

HANDLE handleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

bool isReparsePoint(HANDLE h) {
    FILE_ATTRIBUTE_TAG_INFO tag{};
    return ::GetFileInformationByHandleEx(h, FileAttributeTagInfo, &tag, sizeof tag) &&
           (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

}  // namespace

FileLock::Attempt FileLock::open() {
    // A reparse point is opened as itself, not followed; it is no lock file of ours then.
    HANDLE h = ::CreateFileW(name_.c_str(), GENERIC_READ | GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        // A lock file being removed cannot be opened until its last holder lets it go.
        if (::GetLastError() == ERROR_ACCESS_DENIED) return Attempt::busy;
        error_ = static_cast<int>(::GetLastError());
        return Attempt::failed;
    }
    handle_ = reinterpret_cast<std::intptr_t>(h);
    if (!isReparsePoint(h)) return Attempt::done;
    error_ = ERROR_CANT_ACCESS_FILE;
    return Attempt::failed;
}

FileLock::Attempt FileLock::tryLock() {
    OVERLAPPED whole{};
    if (::LockFileEx(handleOf(handle_), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                     &whole))
        return Attempt::done;
    if (::GetLastError() == ERROR_LOCK_VIOLATION) return Attempt::busy;
    error_ = static_cast<int>(::GetLastError());
    return Attempt::failed;
}

bool FileLock::nameStandsForFile() const {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handleOf(handle_), &info)) return false;
    const FileIdentity locked{info.dwVolumeSerialNumber,
                              (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
    return fileIdentity(name_) == locked;
}

void FileLock::release() {
    if (handle_ != invalid) ::CloseHandle(handleOf(handle_));
    handle_ = invalid;
    held_ = false;
}

void FileLock::removeWhileHeld() {
    if (held_) ::DeleteFileW(name_.c_str());
    release();
}

}  // namespace skv
