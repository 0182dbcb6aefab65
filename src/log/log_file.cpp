#include "log/log_file.h"

#include <utility>

#include "host/system/utf8_path.h"

namespace skv {

namespace {

SystemFile systemCreate(const std::filesystem::path& name) { return SystemFile::open(name, SystemFile::Open::appendNew); }
long long systemWrite(SystemFile& file, const void* data, std::size_t size) { return file.write(data, size); }
bool systemSync(SystemFile& file) { return file.sync(); }

std::filesystem::path numbered(const std::filesystem::path& wanted, int n) {
    if (n == 1) return wanted;
    std::filesystem::path name = wanted.stem();
    name += "-" + std::to_string(n);
    name += wanted.extension();
    return wanted.parent_path() / name;
}

constexpr int maxNumbered = 1000;

}  // namespace

const LogFileOps& systemLogFileOps() {
    static const LogFileOps ops{systemCreate, systemWrite, systemSync};
    return ops;
}

LogFile::LogFile(std::filesystem::path wanted, std::string header, const LogFileOps& ops)
    : wanted_(std::move(wanted)), ops_(ops), pending_(std::move(header)) {}

LogFile::~LogFile() {
    if (file_.valid()) {
        writePending();
        ops_.sync(file_);
    }
}

void LogFile::setFault(const char* what, int error) {
    fault_ = std::string(what) + " " + utf8Name(path_.empty() ? wanted_ : path_) + ": " + errorText(error);
}

bool LogFile::create() {
    for (int n = 1; n <= maxNumbered; ++n) {
        const std::filesystem::path candidate = numbered(wanted_, n);
        clearFileError();
        SystemFile file = ops_.create(candidate);
        if (file.valid()) {
            std::lock_guard lock(fileMutex_);
            file_ = std::move(file);
            path_ = candidate;
            return true;
        }
        if (!nameTakenError(lastFileError())) {
            setFault("cannot create", lastFileError());
            return false;
        }
    }
    setFault("cannot create", lastFileError());
    return false;
}

bool LogFile::writePending() {
    while (!pending_.empty()) {
        clearFileError();
        const long long n = ops_.write(file_, pending_.data(), pending_.size());
        if (n <= 0) {
            setFault("cannot write", n < 0 ? lastFileError() : diskFullError());
            return false;
        }
        // A short write leaves the rest of the row for the next try, so it still ends whole.
        pending_.erase(0, static_cast<std::size_t>(n));
    }
    fault_.clear();
    return true;
}

// The old file is still open: copy it, every row written so far, to a new file of its name.
void LogFile::rewriteRemoved() {
    SystemFile old;
    {
        std::lock_guard lock(fileMutex_);
        old = std::move(file_);
    }
    std::string written;
    char buffer[65536];
    long long at = 0;
    for (long long n; (n = old.readAt(buffer, sizeof buffer, at)) > 0; at += n)
        written.append(buffer, static_cast<std::size_t>(n));
    old.close();
    pending_.insert(0, written);
    removed_ = false;
    ++rewrites_;
}

bool LogFile::append(std::string_view bytes) {
    pending_ += bytes;
    return retry();
}

bool LogFile::retry() {
    if (file_.valid() && removed_) rewriteRemoved();
    if (!file_.valid() && !create()) return false;
    return writePending();
}

std::optional<std::filesystem::path> LogFile::rescue(const std::filesystem::path& directory) {
    std::filesystem::path name = directory / wanted_.filename();
    name += ".rescued";
    LogFile copy(name, pending_, ops_);
    if (!copy.retry()) return std::nullopt;
    pending_.clear();
    return copy.path();
}

void LogFile::sync() {
    SystemFile file;
    {
        std::lock_guard lock(fileMutex_);
        if (!file_.valid()) return;
        file = file_.duplicate();
    }
    if (!file.valid()) return;
    ops_.sync(file);
    if (file.removed()) removed_ = true;
}

}  // namespace skv
