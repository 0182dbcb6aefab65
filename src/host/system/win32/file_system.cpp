#include "host/system/file_system.h"

#include <windows.h>

#include <cstdlib>
#include <string>

namespace skv {

namespace {

// Windows counts 100 ns ticks from 1601; time_t counts seconds from 1970.
constexpr long long ticksPerSecond = 10'000'000;
constexpr long long ticksFrom1601To1970 = 116'444'736'000'000'000LL;

std::time_t timeOf(const FILETIME& t) {
    const long long ticks = (static_cast<long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    return static_cast<std::time_t>((ticks - ticksFrom1601To1970) / ticksPerSecond);
}

}  // namespace

int replaceFile(const std::filesystem::path& written, const std::filesystem::path& target) {
    // Write-through: the call returns once the new name is on the disk.
    if (!::MoveFileExW(written.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return static_cast<int>(::GetLastError());
    return 0;
}

int placeNewFile(const std::filesystem::path& written, const std::filesystem::path& target) {
    // Without MOVEFILE_REPLACE_EXISTING the move fails when the target exists; it says so
    // as a file created anew does.
    if (!::MoveFileExW(written.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = ::GetLastError();
        return static_cast<int>(error == ERROR_ALREADY_EXISTS ? ERROR_FILE_EXISTS : error);
    }
    return 0;
}

OutputTarget outputTarget(const std::filesystem::path& name, int& error) {
    // A link or junction is replaced by the move, never written through; the system's
    // devices (NUL, CON) take no file's place, and the move says so.
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
        !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        error = ERROR_DIRECTORY;
        return OutputTarget::refused;
    }
    return OutputTarget::file;
}

bool removeFile(const std::filesystem::path& name) { return ::DeleteFileW(name.c_str()) != 0; }

std::optional<FileIdentity> fileIdentity(const std::filesystem::path& name) {
    // Opening for no access at all needs no right to the file and never conflicts with
    // another program's sharing.
    HANDLE h = ::CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(h, &info) != 0;
    ::CloseHandle(h);
    if (!known) return std::nullopt;
    return FileIdentity{info.dwVolumeSerialNumber,
                        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

std::optional<FileFacts> regularFileFacts(const std::filesystem::path& name) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(name.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) return std::nullopt;
    const std::uintmax_t size = (static_cast<std::uintmax_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return FileFacts{size, timeOf(data.ftLastWriteTime)};
}

std::uintmax_t freeBytes(const std::filesystem::path& directory) {
    ULARGE_INTEGER available{};
    // The bytes this user may still fill (quotas included), as statvfs's f_bavail.
    if (!::GetDiskFreeSpaceExW(directory.c_str(), &available, nullptr, nullptr)) return 0;
    return available.QuadPart;
}

std::optional<LocalTime> localTime(std::time_t time) {
    // From Windows' own time-zone settings, with the rules of that year: the C library's
    // localtime reads TZ in a syntax of its own when some other software has set it.
    const auto utcTicks = static_cast<unsigned long long>(time) * ticksPerSecond + ticksFrom1601To1970;
    const FILETIME utcFile{static_cast<DWORD>(utcTicks), static_cast<DWORD>(utcTicks >> 32)};
    SYSTEMTIME utc{}, local{};
    TIME_ZONE_INFORMATION zone{};
    if (time < 0 || !::FileTimeToSystemTime(&utcFile, &utc) ||
        !::GetTimeZoneInformationForYear(utc.wYear, nullptr, &zone) ||
        !::SystemTimeToTzSpecificLocalTime(&zone, &utc, &local))
        return std::nullopt;
    FILETIME localFile{};
    if (!::SystemTimeToFileTime(&local, &localFile)) return std::nullopt;
    LocalTime result;
    result.utcOffsetSeconds = static_cast<long>(timeOf(localFile) - time);
    std::tm& t = result.fields;
    t.tm_year = local.wYear - 1900;
    t.tm_mon = local.wMonth - 1;
    t.tm_mday = local.wDay;
    t.tm_hour = local.wHour;
    t.tm_min = local.wMinute;
    t.tm_sec = local.wSecond;
    // The day of the week and of the year, as a UTC date of the same fields.
    std::tm filled = t;
    if (_mkgmtime(&filled) == -1) return std::nullopt;
    t.tm_wday = filled.tm_wday;
    t.tm_yday = filled.tm_yday;
    t.tm_isdst = -1;
    return result;
}

std::optional<std::filesystem::path> homeDirectory() {
    const wchar_t* profile = _wgetenv(L"USERPROFILE");
    if (!profile || !*profile) return std::nullopt;
    return std::filesystem::path(profile);
}

}  // namespace skv
