#include "host/system/file_lock.h"

#include <windows.h>

#include <thread>

namespace skv {

namespace {
constexpr auto retryInterval = std::chrono::milliseconds(20);
}

FileLock::FileLock(const std::filesystem::path& name, std::chrono::milliseconds wait) {
    // A reparse point is opened as itself, not followed; it is no lock file of ours then.
    HANDLE h = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        error_ = static_cast<int>(::GetLastError());
        return;
    }
    handle_ = reinterpret_cast<std::intptr_t>(h);
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (::GetFileInformationByHandleEx(h, FileAttributeTagInfo, &tag, sizeof tag) &&
        (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        error_ = ERROR_CANT_ACCESS_FILE;
        return;
    }
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        OVERLAPPED whole{};
        if (::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole)) {
            held_ = true;
            return;
        }
        if (::GetLastError() != ERROR_LOCK_VIOLATION) {
            error_ = static_cast<int>(::GetLastError());
            return;
        }
        if (std::chrono::steady_clock::now() >= until) return;
        std::this_thread::sleep_for(retryInterval);
    }
}

FileLock::~FileLock() {
    if (handle_ != invalid) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

}  // namespace skv
