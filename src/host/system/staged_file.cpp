#include "host/system/staged_file.h"

#include <random>

#include "host/system/file_system.h"

namespace skv {

namespace {

constexpr int createAttempts = 100;

std::filesystem::path directoryOf(const std::filesystem::path& file) {
    const std::filesystem::path directory = file.parent_path();
    return directory.empty() ? "." : directory;
}

}  // namespace

SystemFile createOwnFile(const std::filesystem::path& directory, std::filesystem::path& name, std::string_view tag) {
    static thread_local std::mt19937_64 random(std::random_device{}());
    SystemFile file;
    for (int attempt = 0; attempt < createAttempts; ++attempt) {
        name = directory / (std::string(ownFilePrefix) + std::string(tag) + std::to_string(random()) +
                            std::string(ownFileSuffix));
        file = SystemFile::open(name, SystemFile::Open::createNew);
        if (file.valid() || !file.alreadyExists()) break;
    }
    return file;
}

StagedFile::StagedFile(std::filesystem::path target, std::string_view tag) : target_(std::move(target)) {
    int refusal = 0;
    switch (outputTarget(target_, refusal)) {
        case OutputTarget::file: file_ = createOwnFile(directoryOf(target_), own_, tag); break;
        case OutputTarget::device: file_ = SystemFile::open(target_, SystemFile::Open::device); break;
        case OutputTarget::refused: noteFileError(error_ = refusal); return;
    }
    if (!file_.valid()) {
        error_ = file_.error();
        own_.clear();
    }
}

StagedFile::~StagedFile() {
    file_ = SystemFile();
    if (!done_ && !own_.empty()) removeFile(own_);
}

bool StagedFile::write(const void* data, std::size_t size) {
    if (error_ != 0) return false;
    if (file_.writeAll(data, size)) return true;
    error_ = file_.error();
    return false;
}

bool StagedFile::finishWriting() {
    if (error_ == 0 && file_.valid() && !(file_.sync() && file_.close()))
        error_ = file_.error() != 0 ? file_.error() : diskFullError();
    if (error_ != 0) noteFileError(error_);
    return error_ == 0;
}

int StagedFile::place(OnExisting mode) { return placeAs(target_, mode); }

int StagedFile::placeAs(const std::filesystem::path& name, OnExisting mode) {
    if (done_) return error_;
    if (!finishWriting()) return error_;
    if (own_.empty()) {  // a device, written straight
        done_ = true;
        return 0;
    }
    const int placed = mode == OnExisting::replace ? replaceFile(own_, name) : placeNewFile(own_, name);
    if (placed == 0) done_ = true;
    else noteFileError(placed);
    return placed;
}

std::optional<std::filesystem::path> StagedFile::release() {
    if (done_ || own_.empty() || !finishWriting()) return std::nullopt;
    done_ = true;
    return own_;
}

bool writeProduced(StagedFile& staged, const ByteProducer& produce) {
    constexpr std::size_t writeChunk = 1 << 16;
    std::string pending;
    const auto flush = [&] {
        staged.write(pending.data(), pending.size());
        pending.clear();
    };
    produce([&](std::string_view bytes) {
        pending.append(bytes);
        if (pending.size() >= writeChunk) flush();
    });
    flush();
    return staged.error() == 0;
}

std::optional<std::string> writeWholeFile(const std::filesystem::path& target, std::string_view bytes,
                                          OnExisting mode) {
    return writeWholeFile(target, [&](const ByteSink& sink) { sink(bytes); }, mode);
}

std::optional<std::string> writeWholeFile(const std::filesystem::path& target, const ByteProducer& produce,
                                          OnExisting mode) {
    StagedFile staged(target);
    writeProduced(staged, produce);
    if (const int error = staged.place(mode); error != 0) return errorText(error);
    return std::nullopt;
}

}  // namespace skv
