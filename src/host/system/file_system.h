// The file system calls beyond one open file: replacing a file in one step, removing one,
// telling whether a name still stands for the same file, a file's facts for the listing
// and the space left to the user. Names are UTF-8 paths (utf8_path.h).
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>

namespace skv {

// Puts the complete, synced `written` in the place of `target` in one step: there is
// never a moment without a file of that name, and the change is on the disk when this
// returns. 0, or the system's error code (errorText()).
int replaceFile(const std::filesystem::path& written, const std::filesystem::path& target);

// The same, but never over a file already there: then `written` stays and the error is the
// system's "already exists" (nameTakenError()). In one step where the file system can.
int placeNewFile(const std::filesystem::path& written, const std::filesystem::path& target);

// What an output's name stands for: a file (or nothing yet) that a file of the program's
// own is renamed over, a link that such a file replaces, or a device or FIFO that is
// written straight. A link to anything but a file, or a folder, is refused: `error` says why.
enum class OutputTarget { file, device, refused };
OutputTarget outputTarget(const std::filesystem::path& name, int& error);

// Removes a file; false when it could not.
bool removeFile(const std::filesystem::path& name);

// Which file a name stands for now, to tell later whether it is still the same one.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
std::optional<FileIdentity> fileIdentity(const std::filesystem::path& name);

// A regular file's size and last change (links followed); nothing for anything else.
struct FileFacts {
    std::uintmax_t size = 0;
    std::time_t modified = 0;
};
std::optional<FileFacts> regularFileFacts(const std::filesystem::path& name);

// Bytes free to an ordinary user on the file system of `directory`; 0 when unknown.
std::uintmax_t freeBytes(const std::filesystem::path& directory);

// The local time of `time` and how far it is ahead of UTC; nothing when the system cannot say.
struct LocalTime {
    std::tm fields{};
    long utcOffsetSeconds = 0;
};
std::optional<LocalTime> localTime(std::time_t time);

// The user's home folder (HOME; on Windows the profile folder); nothing when unknown.
std::optional<std::filesystem::path> homeDirectory();

}  // namespace skv
