// One open file through the system's own calls: a descriptor on POSIX, a handle on
// Windows. Names are UTF-8 inside the program (see utf8_path.h); each system turns them
// into its own form. A failed call keeps the system's error code for errorText().
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace skv {

class SystemFile {
public:
    enum class Open {
        // An existing file, for reading. Never waits for a writer (a FIFO of that name).
        read,
        // The same, but never through a link: the name must be the file's own.
        readNoLink,
        // An existing device or FIFO, for writing: never created, emptied or reached
        // through a link, and never waits for a reader. Files are written through
        // StagedFile instead.
        device,
        // Created, never an existing file (that fails with alreadyExists()), for writing.
        createNew,
        // createNew, for reading and appending: every write goes to the end.
        appendNew,
    };

    SystemFile() = default;
    static SystemFile open(const std::filesystem::path& name, Open mode);
    ~SystemFile();
    SystemFile(SystemFile&& other) noexcept;
    SystemFile& operator=(SystemFile&& other) noexcept;
    SystemFile(const SystemFile&) = delete;
    SystemFile& operator=(const SystemFile&) = delete;

    bool valid() const { return handle_ != invalid; }
    // The descriptor or handle, to tell one open file from another.
    std::intptr_t nativeHandle() const { return handle_; }
    // The error of the last call that failed, open() included; 0 when none did.
    int error() const { return error_; }
    // The last failure was a name already taken.
    bool alreadyExists() const;

    // Bytes read (0 at the end) or -1. An interrupted call is repeated.
    long long read(void* data, std::size_t size);
    // Bytes read from `offset`, without moving the file's position, or -1.
    long long readAt(void* data, std::size_t size, long long offset);
    // Bytes written (perhaps fewer than asked) or -1. An interrupted call is repeated.
    long long write(const void* data, std::size_t size);
    // All of `size`, retrying short writes; false on a failure (a full disk shows on the retry).
    bool writeAll(const void* data, std::size_t size);
    // All of `size` at `offset`, without moving the file's position; false on a failure.
    bool writeAllAt(const void* data, std::size_t size, long long offset);
    // The data written so far on the disk. A file that has no syncing (a pipe, a device)
    // counts as synced.
    bool sync();
    // Cuts the file to `length` bytes; later writes of an appending file go after them.
    bool truncate(long long length);
    // A regular file (not a directory, device or FIFO).
    bool isRegular();
    // The file has lost its last name while open.
    bool removed();
    // Closes now; false when the close reported a lost write.
    bool close();
    // A second handle on the same open file, for another thread to sync through while
    // this one may be closed.
    SystemFile duplicate();

private:
    static constexpr std::intptr_t invalid = -1;
    explicit SystemFile(std::intptr_t handle, bool appending = false) : handle_(handle), appending_(appending) {}
    bool failed();
    // Closes a valid handle: the system's own half of the destructor.
    static void release(std::intptr_t handle);

    std::intptr_t handle_ = invalid;
    bool appending_ = false;
    int error_ = 0;
};

// The error of the last failed call of any SystemFile on this thread, kept as errno is, for
// callers that only see a status: clearFileError() first, then the calls to look at.
int lastFileError();
void clearFileError();
void noteFileError(int code);
// The error says the name was already taken.
bool nameTakenError(int code);

// The system's message for an error code of SystemFile or of the file system calls, in UTF-8.
std::string errorText(int code);
// The error a write reports when it stores nothing without saying why: the disk is full.
int diskFullError();

}  // namespace skv
