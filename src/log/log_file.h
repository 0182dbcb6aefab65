// The log's file: created without ever replacing another file, appended to with one
// write() per row, and never a reason to stop the recording. What cannot be written yet
// is kept in memory and written on the next try; a file removed while open is written
// again, whole, under its name.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace skv {

// The system calls the file goes through; tests put failing ones in.
struct LogFileOps {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fdatasync)(int fd);
};
const LogFileOps& systemLogFileOps();

// The n-th name to try for `wanted` when it is taken: itself, then "-2", "-3" ... before
// the extension; at most `maxNumberedNames` of them.
std::filesystem::path numbered(const std::filesystem::path& wanted, int n);
constexpr int maxNumberedNames = 1000;

class LogFile {
public:
    // `wanted` is the name to use; when it is taken, "-2", "-3" ... go before the extension.
    LogFile(std::filesystem::path wanted, std::string header, const LogFileOps& ops = systemLogFileOps());
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Opened for reading too: a removed file is copied from its descriptor.
    // Adds bytes (whole rows) and writes everything pending. False while the file cannot be
    // written: the bytes stay pending.
    bool append(std::string_view bytes);
    // Writes what is pending (after a fault) and checks that the file is still there.
    bool retry();
    // At the end, when the rows still cannot be written: puts what is pending in a file of
    // its own in `directory` (never replacing one) and gives its name.
    std::optional<std::filesystem::path> rescue(const std::filesystem::path& directory);
    // Forces what was written to the disk. Called from either thread.
    void sync();
    // Set by sync() when the file has been removed; retry() writes it again.
    bool removedSeen() const { return removed_.load(); }
    // How often a removed file has been written again: whichever call did it (the sync
    // thread may see the removal first), the owner can tell that it happened.
    int rewrites() const { return rewrites_; }

    bool ok() const { return fault_.empty(); }
    bool hasPending() const { return !pending_.empty(); }
    const std::string& fault() const { return fault_; }
    // The file written, once created.
    const std::filesystem::path& path() const { return path_; }
    const std::filesystem::path& wanted() const { return wanted_; }

private:
    bool create();
    bool writePending();
    void rewriteRemoved();
    void setFault(const char* what, int error);

    const std::filesystem::path wanted_;
    const LogFileOps& ops_;
    std::filesystem::path path_;
    std::string pending_;
    std::string fault_;
    // Swapped only under the mutex, so the sync thread never uses a closed descriptor.
    std::mutex fdMutex_;
    int fd_ = -1;
    std::atomic<bool> removed_{false};
    int rewrites_ = 0;
};

}  // namespace skv
