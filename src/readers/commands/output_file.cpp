/*
 * Collects a file's bytes in a buffer, sends them to a newly created file in the target's folder,
 * and gives that file the target's name at the end. writeWholeFile makes an OwnFile, stops if it
 * could not be opened, lets the producer fill it and then calls place, which flushes, syncs and
 * closes before it puts the file in place. The first write error is remembered and reported by
 * place. Any way out before place succeeds, a throwing producer included, ends in the destructor
 * removing the file.
 */
#include "readers/commands/output_file.h"

#include "host/system/file_system.h"
#include "host/system/system_file.h"
#include "pause/chart_file.h"

namespace skv {

namespace {

// Writes go out in pieces of this size at least.
constexpr std::size_t writeChunk = 1 << 16;

// The file of our own beside the target, removed unless it was put in place.
class OwnFile {
public:
    explicit OwnFile(const std::filesystem::path& target) {
        std::filesystem::path directory = target.parent_path();
        // A bare name such as out.csv has an empty parent path.
        if (directory.empty()) directory = ".";
        file_ = createOwnFile(directory, own_);
        created_ = file_.valid();
    }
    ~OwnFile() {
        if (placed_ || !created_) return;
        if (file_.valid()) file_.close();
        removeFile(own_);
    }
    OwnFile(const OwnFile&) = delete;
    OwnFile& operator=(const OwnFile&) = delete;

    std::optional<std::string> openFailure() const {
        if (file_.valid()) return std::nullopt;
        return errorText(file_.error());
    }
    void write(std::string_view bytes) {
        // Small pieces gather until 65536 bytes are pending; a larger piece first pushes out what
        // is pending, so the bytes keep their order.
        if (bytes.size() < writeChunk) {
            pending_.append(bytes);
            if (pending_.size() >= writeChunk) flush();
            return;
        }
        flush();
        writeOut(bytes);
    }
    std::optional<std::string> place(const std::filesystem::path& target, OnExisting mode) {
        flush();
        const bool written = ok_ && file_.sync();
        // Read before close, so that a failed write or sync is what gets reported.
        const int writeError = ok_ ? file_.error() : writeError_;
        if (!file_.close() || !written) {
            const int error = written ? file_.error() : writeError;
            return errorText(error != 0 ? error : diskFullError());
        }
        const int placed = mode == OnExisting::replace ? replaceFile(own_, target) : placeNewFile(own_, target);
        if (placed != 0) return errorText(placed);
        placed_ = true;
        return std::nullopt;
    }

private:
    void flush() {
        writeOut(pending_);
        pending_.clear();
    }
    void writeOut(std::string_view bytes) {
        // After the first failure later bytes are dropped, and writeError_ keeps the first reason.
        if (ok_ && !bytes.empty() && !file_.writeAll(bytes.data(), bytes.size())) {
            ok_ = false;
            writeError_ = file_.error();
        }
    }

    std::filesystem::path own_;
    SystemFile file_;
    std::string pending_;
    bool ok_ = true, placed_ = false, created_ = false;
    int writeError_ = 0;
};

}  // namespace

std::optional<std::string> writeWholeFile(const std::filesystem::path& target,
                                          const std::function<void(const ByteSink&)>& produce, OnExisting mode) {
    OwnFile file(target);
    if (auto failure = file.openFailure()) return failure;
    produce([&](std::string_view bytes) { file.write(bytes); });
    return file.place(target, mode);
}

std::optional<std::string> writeWholeFile(const std::filesystem::path& target, std::string_view bytes, OnExisting mode) {
    return writeWholeFile(target, [&](const ByteSink& sink) { sink(bytes); }, mode);
}

}  // namespace skv
