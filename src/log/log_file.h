// The log's file: created without ever replacing another file, appended to with one
// write() per row, and never a reason to stop the recording. What cannot be written yet
// is kept in memory and written on the next try; a file removed while open is written
// again, whole, under its name (where the system lets an open file be removed). The file is left on a whole row however a write fails,
// so that it reads as a clean log, and so does a rescue file.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "host/system/system_file.h"

namespace skv {

// The system calls the file goes through; tests put failing ones in. A failed call says
// why through noteFileError(), as SystemFile's own calls do.
struct LogFileOps {
    // A new file, for reading and appending, never one that exists.
    SystemFile (*create)(const std::filesystem::path& name);
    long long (*write)(SystemFile& file, const void* data, std::size_t size);
    bool (*sync)(SystemFile& file);
};
const LogFileOps& systemLogFileOps();

// The n-th name to try for `wanted` when it is taken: itself, then "-2", "-3" ... before
// the extension; at most `maxNumberedNames` of them.
std::filesystem::path numbered(const std::filesystem::path& wanted, int n);
constexpr int maxNumberedNames = 1000;

class LogFile {
public:
    // `wanted` is the name to use; when it is taken, "-2", "-3" ... go before the extension.
    // The header is the file's first row, and a rescue file's.
    LogFile(std::filesystem::path wanted, std::string header, const LogFileOps& ops = systemLogFileOps());
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Opened for reading too: a removed file is copied from its open handle.
    // Adds one whole row (or several) and writes everything pending. False while the file
    // cannot be written: the bytes stay pending.
    bool append(std::string_view rows);
    // Writes what is pending (after a fault) and checks that the file is still there.
    bool retry();
    // At the end, when the rows still cannot be written: the file is cut back to its last
    // whole row, and the header with every row not in it goes to a file of its own in
    // `directory` (never replacing one), whose name is given.
    std::optional<std::filesystem::path> rescue(const std::filesystem::path& directory);
    // Forces what was written to the disk. Called from either thread; false when the disk
    // reported an error, which syncFault() then keeps.
    bool sync();
    // Set by sync() when the file it synced has been removed; retry() writes it again.
    bool removedSeen() const { return removed_.load(); }
    // How often a removed file has been written again: whichever call did it (the sync
    // thread may see the removal first), the owner can tell that it happened.
    int rewrites() const { return rewrites_; }
    // The error of the first sync that failed (0 for none): rows written before it may be
    // missing from the disk, whatever later calls report.
    int syncFault() const { return syncFault_.load(); }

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
    void cutToWholeRows();
    void abandon();
    void setFault(const char* what, int error);

    const std::filesystem::path wanted_;
    const std::string header_;
    const LogFileOps& ops_;
    std::filesystem::path path_;
    // Rows not yet wholly in the file, and the length of each; the first one's first
    // `pendingWritten_` bytes are in it already (a short write).
    std::string pending_;
    std::deque<std::size_t> pendingRows_;
    std::size_t pendingWritten_ = 0;
    // The header is among the pending rows (nothing of the file holds it yet).
    bool headerPending_ = true;
    // The file's length up to its last whole row.
    long long wholeLength_ = 0;
    std::string fault_;
    // Swapped only under the mutex, so the sync thread never uses a closed handle; the
    // generation tells a handle from a later one of the same number.
    std::mutex fileMutex_;
    SystemFile file_;
    std::uint64_t fileGeneration_ = 0;
    std::atomic<bool> removed_{false};
    std::atomic<int> syncFault_{0};
    int rewrites_ = 0;
};

}  // namespace skv
