#include "host/system/system_file.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "host/system/win32/wide_text.h"

namespace skv {

namespace {

HANDLE handleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// A chunk small enough for one WriteFile or ReadFile call (they take a DWORD).
constexpr std::size_t maxChunk = 1u << 30;

}  // namespace

SystemFile SystemFile::open(const std::filesystem::path& name, Open mode) {
    DWORD access = GENERIC_READ, disposition = OPEN_EXISTING;
    switch (mode) {
        case Open::read: break;
        case Open::readNoLink: break;
        case Open::device: access = GENERIC_WRITE, disposition = OPEN_EXISTING; break;
        case Open::createNew: access = GENERIC_WRITE, disposition = CREATE_NEW; break;
        // Written and read; each write goes to the end (see write()), as with O_APPEND.
        case Open::appendNew: access = GENERIC_READ | GENERIC_WRITE, disposition = CREATE_NEW; break;
    }
    // A file written here may be read by others meanwhile (a log being watched), but not
    // written or removed; one read here stays open to whatever others do with it.
    const DWORD sharing =
        mode == Open::read || mode == Open::readNoLink ? FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE
                                                       : FILE_SHARE_READ;
    // A link opened as itself is refused below, never followed.
    const DWORD flags = FILE_ATTRIBUTE_NORMAL | (mode == Open::readNoLink ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
    HANDLE h = ::CreateFileW(name.c_str(), access, sharing, nullptr, disposition, flags, nullptr);
    SystemFile file(h == INVALID_HANDLE_VALUE ? invalid : reinterpret_cast<std::intptr_t>(h), mode == Open::appendNew);
    if (!file.valid()) {
        noteFileError(file.error_ = static_cast<int>(::GetLastError()));
    } else if (FILE_ATTRIBUTE_TAG_INFO tag{}; mode == Open::readNoLink &&
               ::GetFileInformationByHandleEx(h, FileAttributeTagInfo, &tag, sizeof tag) &&
               (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        file.close();
        noteFileError(file.error_ = ERROR_CANT_ACCESS_FILE);
    } else if (mode == Open::device && ::GetFileType(h) == FILE_TYPE_DISK) {
        // A file on a disk is never written in place.
        file.close();
        noteFileError(file.error_ = ERROR_FILE_EXISTS);
    }
    return file;
}

void SystemFile::release(std::intptr_t handle) { ::CloseHandle(handleOf(handle)); }

bool SystemFile::failed() {
    error_ = static_cast<int>(::GetLastError());
    noteFileError(error_);
    return false;
}

bool nameTakenError(int code) { return code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS; }

long long SystemFile::read(void* data, std::size_t size) {
    DWORD got = 0;
    if (!::ReadFile(handleOf(handle_), data, static_cast<DWORD>(std::min(size, maxChunk)), &got, nullptr)) {
        // The writing end of a pipe closed: the end of the input, as on POSIX.
        if (::GetLastError() == ERROR_BROKEN_PIPE) return 0;
        failed();
        return -1;
    }
    return got;
}

long long SystemFile::readAt(void* data, std::size_t size, long long offset) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFF);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    if (!::ReadFile(handleOf(handle_), data, static_cast<DWORD>(std::min(size, maxChunk)), &got, &at)) {
        if (::GetLastError() == ERROR_HANDLE_EOF) return 0;
        failed();
        return -1;
    }
    return got;
}

long long SystemFile::write(const void* data, std::size_t size) {
    // An offset of all ones writes at the end of the file, whatever happened to it since.
    OVERLAPPED atEnd{};
    atEnd.Offset = atEnd.OffsetHigh = 0xFFFFFFFF;
    DWORD put = 0;
    if (!::WriteFile(handleOf(handle_), data, static_cast<DWORD>(std::min(size, maxChunk)), &put,
                     appending_ ? &atEnd : nullptr)) {
        failed();
        return -1;
    }
    return put;
}

bool SystemFile::writeAllAt(const void* data, std::size_t size, long long offset) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFF);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD put = 0;
        if (!::WriteFile(handleOf(handle_), bytes, static_cast<DWORD>(std::min(size, maxChunk)), &put, &at))
            return failed();
        if (put == 0) {
            noteFileError(error_ = ERROR_DISK_FULL);
            return false;
        }
        bytes += put;
        size -= put;
        offset += put;
    }
    return true;
}

bool SystemFile::sync() {
    // Only a file on a disk keeps anything to flush.
    if (::GetFileType(handleOf(handle_)) != FILE_TYPE_DISK) return true;
    return ::FlushFileBuffers(handleOf(handle_)) || failed();
}

bool SystemFile::truncate(long long length) {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = length;
    return ::SetFileInformationByHandle(handleOf(handle_), FileEndOfFileInfo, &end, sizeof end) || failed();
}

bool SystemFile::isRegular() {
    const DWORD type = ::GetFileType(handleOf(handle_));
    if (type != FILE_TYPE_DISK) return false;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handleOf(handle_), &info)) return failed();
    return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool SystemFile::removed() {
    // Opened without FILE_SHARE_DELETE, the file cannot lose its name while open; a file
    // marked for deletion by someone who had that right still shows here.
    FILE_STANDARD_INFO info{};
    return ::GetFileInformationByHandleEx(handleOf(handle_), FileStandardInfo, &info, sizeof info) &&
           (info.DeletePending || info.NumberOfLinks == 0);
}

bool SystemFile::close() {
    if (!valid()) return false;
    return ::CloseHandle(handleOf(std::exchange(handle_, invalid))) || failed();
}

SystemFile SystemFile::duplicate() {
    HANDLE copy = nullptr;
    if (!::DuplicateHandle(::GetCurrentProcess(), handleOf(handle_), ::GetCurrentProcess(), &copy, 0, FALSE,
                           DUPLICATE_SAME_ACCESS)) {
        SystemFile none;
        none.error_ = static_cast<int>(::GetLastError());
        return none;
    }
    return SystemFile(reinterpret_cast<std::intptr_t>(copy), appending_);
}

std::string errorText(int code) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(code), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&text), 0,
        nullptr);
    std::wstring message(text ? text : L"", length);
    if (text) ::LocalFree(text);
    // The system's messages end in ".\r\n"; the program adds its own punctuation.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L'.'))
        message.pop_back();
    if (message.empty()) return "system error " + std::to_string(code);
    return utf8FromWide(message);
}

int diskFullError() { return ERROR_DISK_FULL; }

}  // namespace skv
