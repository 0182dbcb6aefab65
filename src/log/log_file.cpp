/*
 * Appends rows to a file by queuing them in pending_ and writing the queue out, so a failed write
 * keeps its rows and the next append() or retry() goes on from where it stopped. Both calls first
 * rewrite a file seen as removed, then create one if none is open, then write. pendingRows_ holds
 * the row lengths that let wholeLength_ count whole rows only. sync() may run on another thread,
 * so file_ and fileGeneration_ change under the mutex and its findings are atomics; the pending
 * state has no lock and belongs to one thread.
 */
#include "log/log_file.h"

#include <algorithm>
#include <utility>

#include "host/system/utf8_path.h"

namespace skv {

namespace {

SystemFile systemCreate(const std::filesystem::path& name) { return SystemFile::open(name, SystemFile::Open::appendNew); }
long long systemWrite(SystemFile& file, const void* data, std::size_t size) { return file.write(data, size); }
bool systemSync(SystemFile& file) { return file.sync(); }

}  // namespace

// "log.txt" becomes "log-3.txt" for n = 3.
std::filesystem::path numbered(const std::filesystem::path& wanted, int n) {
    if (n == 1) return wanted;
    std::filesystem::path name = wanted.stem();
    name += "-" + std::to_string(n);
    name += wanted.extension();
    return wanted.parent_path() / name;
}

const LogFileOps& systemLogFileOps() {
    static const LogFileOps ops{systemCreate, systemWrite, systemSync};
    return ops;
}

LogFile::LogFile(std::filesystem::path wanted, std::string header, const LogFileOps& ops)
    : wanted_(std::move(wanted)), header_(std::move(header)), ops_(ops), pending_(header_) {
    if (!header_.empty()) pendingRows_.push_back(header_.size());
    headerPending_ = !header_.empty();
}

// One last try for what is pending. Without an open file the pending rows are dropped, so rescue()
// has to come before.
LogFile::~LogFile() {
    if (file_.valid()) {
        writePending();
        sync();
    }
}

void LogFile::setFault(const char* what, int error) {
    fault_ = std::string(what) + " " + utf8Name(path_.empty() ? wanted_ : path_) + ": " + errorText(error);
}

bool LogFile::create() {
    for (int n = 1; n <= maxNumberedNames; ++n) {
        const std::filesystem::path candidate = numbered(wanted_, n);
        // Cleared so that lastFileError() below speaks of this call alone.
        clearFileError();
        SystemFile file = ops_.create(candidate);
        if (file.valid()) {
            std::lock_guard lock(fileMutex_);
            file_ = std::move(file);
            ++fileGeneration_;
            path_ = candidate;
            wholeLength_ = 0;
            return true;
        }
        // Only a taken name is worth another number; other errors end the search at once.
        if (!nameTakenError(lastFileError())) {
            setFault("cannot create", lastFileError());
            return false;
        }
    }
    setFault("cannot create", lastFileError());
    return false;
}

bool LogFile::writePending() {
    bool written = true;
    while (pendingWritten_ < pending_.size()) {
        clearFileError();
        const long long n = ops_.write(file_, pending_.data() + pendingWritten_, pending_.size() - pendingWritten_);
        // A write of 0 bytes counts as a full disk; trying again here could loop forever.
        if (n <= 0) {
            setFault("cannot write", n < 0 ? lastFileError() : diskFullError());
            written = false;
            break;
        }
        // A short write leaves the rest of the row for the next try, so it still ends whole.
        pendingWritten_ += static_cast<std::size_t>(n);
    }
    std::size_t whole = 0;
    // Rows of 10 and 20 bytes with 15 written: the first leaves the queue and pendingWritten_
    // becomes 5, the start of the second.
    while (!pendingRows_.empty() && pendingRows_.front() <= pendingWritten_ - whole) {
        whole += pendingRows_.front();
        pendingRows_.pop_front();
        headerPending_ = false;
    }
    pending_.erase(0, whole);
    pendingWritten_ -= whole;
    wholeLength_ += static_cast<long long>(whole);
    if (written) fault_.clear();
    return written;
}

// The old file is still open: copy it, every whole row written so far, to a new file of
// its name.
void LogFile::rewriteRemoved() {
    SystemFile old;
    {
        std::lock_guard lock(fileMutex_);
        // Leaves file_ invalid, so retry() creates a new one; the new generation makes a sync()
        // under way discard its result.
        old = std::move(file_);
        ++fileGeneration_;
        removed_ = false;
    }
    std::string written;
    char buffer[65536];
    for (long long at = 0; at < wholeLength_;) {
        const long long n =
            old.readAt(buffer, static_cast<std::size_t>(std::min<long long>(sizeof buffer, wholeLength_ - at)), at);
        if (n <= 0) break;
        written.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
    old.close();
    // The old content goes back as one row ahead of the pending ones, so the order is kept.
    if (!written.empty()) {
        pending_.insert(0, written);
        pendingRows_.push_front(written.size());
        headerPending_ = true;
    }
    // The head of a row cut short was in the old file only: the row goes out whole.
    pendingWritten_ = 0;
    wholeLength_ = 0;
    ++rewrites_;
}

void LogFile::cutToWholeRows() {
    if (!file_.valid() || pendingWritten_ == 0) return;
    if (file_.truncate(wholeLength_)) pendingWritten_ = 0;
}

bool LogFile::append(std::string_view rows) {
    if (!rows.empty()) {
        pending_ += rows;
        pendingRows_.push_back(rows.size());
    }
    return retry();
}

bool LogFile::retry() {
    if (file_.valid() && removed_) rewriteRemoved();
    if (!file_.valid() && !create()) return false;
    return writePending();
}

std::optional<std::filesystem::path> LogFile::rescue(const std::filesystem::path& directory) {
    // Cut first, so that a row begun in the old file is whole in the rescue file and not split
    // over both.
    cutToWholeRows();
    std::filesystem::path name = directory / wanted_.filename();
    name += ".rescued";
    // Every pending part starts with the header while the file holds none of it.
    const std::string_view rows = std::string_view(pending_).substr(headerPending_ ? header_.size() : 0);
    LogFile copy(name, header_, ops_);
    if (!copy.append(rows) || !copy.sync()) {
        copy.abandon();
        return std::nullopt;
    }
    // Dropped only now that the copy is synced; after a failure the rows stay pending.
    pending_.clear();
    pendingRows_.clear();
    pendingWritten_ = 0;
    return copy.path();
}

// A rescue file that could not be written whole is of no use to anyone.
void LogFile::abandon() {
    if (!file_.valid()) return;
    file_.close();
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

bool LogFile::sync() {
    SystemFile file;
    std::uint64_t generation;
    {
        std::lock_guard lock(fileMutex_);
        if (!file_.valid()) return true;
        // A duplicate lets the slow sync run outside the mutex while the owner writes on or
        // replaces file_.
        file = file_.duplicate();
        generation = fileGeneration_;
    }
    if (!file.valid()) return true;
    clearFileError();
    const bool synced = ops_.sync(file);
    // Taken at once, before another file call could change it.
    const int error = lastFileError();
    const bool gone = file.removed();
    file.close();
    std::lock_guard lock(fileMutex_);
    // What was seen of a handle since replaced is no news of the file in use.
    if (generation != fileGeneration_) return true;
    // Noted even when the sync failed, so the next retry() writes the file again.
    if (gone) removed_ = true;
    if (synced) return true;
    int none = 0;
    syncFault_.compare_exchange_strong(none, error);
    return false;
}

}  // namespace skv
