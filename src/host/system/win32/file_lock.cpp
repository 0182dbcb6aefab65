#include "host/system/file_lock.h"

#include <windows.h>

#include <thread>

#include "host/system/file_system.h"

namespace skv {

namespace {

constexpr auto retryInterval = std::chrono::milliseconds(20);

std::optional<FileIdentity> identityOf(HANDLE h) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(h, &info)) return std::nullopt;
    return FileIdentity{info.dwVolumeSerialNumber,
                        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

bool isReparsePoint(HANDLE h) {
    FILE_ATTRIBUTE_TAG_INFO tag{};
    return ::GetFileInformationByHandleEx(h, FileAttributeTagInfo, &tag, sizeof tag) &&
           (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

}  // namespace

FileLock::FileLock(const std::filesystem::path& name, std::chrono::milliseconds wait) : name_(name) {
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (handle_ == invalid) {
            // A reparse point is opened as itself, not followed; it is no lock file of ours then.
            HANDLE h = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
            if (h == INVALID_HANDLE_VALUE) {
                // A lock file being removed cannot be opened until its last holder lets go.
                if (::GetLastError() == ERROR_ACCESS_DENIED && std::chrono::steady_clock::now() < until) {
                    std::this_thread::sleep_for(retryInterval);
                    continue;
                }
                error_ = static_cast<int>(::GetLastError());
                return;
            }
            handle_ = reinterpret_cast<std::intptr_t>(h);
            if (isReparsePoint(h)) {
                error_ = ERROR_CANT_ACCESS_FILE;
                return;
            }
        }
        HANDLE h = reinterpret_cast<HANDLE>(handle_);
        OVERLAPPED whole{};
        if (::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole)) {
            const auto locked = identityOf(h);
            if (locked && fileIdentity(name) == locked) {
                held_ = true;
                return;
            }
            release();  // a removed lock file: the next one is taken anew
            continue;
        }
        if (::GetLastError() != ERROR_LOCK_VIOLATION) {
            error_ = static_cast<int>(::GetLastError());
            return;
        }
        if (std::chrono::steady_clock::now() >= until) return;
        std::this_thread::sleep_for(retryInterval);
    }
}

void FileLock::release() {
    if (handle_ != invalid) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
    handle_ = invalid;
    held_ = false;
}

void FileLock::removeWhileHeld() {
    if (held_) ::DeleteFileW(name_.c_str());
    release();
}

FileLock::~FileLock() { release(); }

}  // namespace skv
