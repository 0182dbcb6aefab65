// Every output of the program is written through here: into a file of the program's own
// beside its name, synced, and renamed over the name when whole. A failed write leaves
// the older file as it was and nothing new under the name, and a link planted at the name
// is replaced, never written through. A device or FIFO named as the output (/dev/null, a
// pipe) is written straight: nothing can take its place.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/system/system_file.h"

namespace skv {

enum class OnExisting { replace, refuse };

// The names of the program's own files begin so, and end in ".part": hidden, and no
// picture name, so that no listing shows them.
constexpr std::string_view ownFilePrefix = ".skalventor-";
constexpr std::string_view ownFileSuffix = ".part";

// A new file in `directory` that no other program has a name for, created exclusively
// for writing; its name (ownFilePrefix, `tag`, a random number, ownFileSuffix) in `name`.
// Not valid() when it failed.
SystemFile createOwnFile(const std::filesystem::path& directory, std::filesystem::path& name,
                         std::string_view tag = {});

class StagedFile {
public:
    // Opens the file that becomes `target`: one of the program's own in the same folder.
    explicit StagedFile(std::filesystem::path target, std::string_view tag = {});
    // A file not put in place is removed.
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // The file to write: valid() until closed, unless it could not be made (error() says why).
    SystemFile& file() { return file_; }
    bool write(const void* data, std::size_t size);
    // The system's code for the first failure; 0 while all is well.
    int error() const { return error_; }

    // Syncs and closes the file (unless its writer closed it), then puts it in the place of
    // the target, or of `name` (in the same file system): over an older file or, with
    // `refuse`, never (nameTakenError(), and the file stays for another name). 0 or the error.
    int place(OnExisting mode = OnExisting::replace);
    int placeAs(const std::filesystem::path& name, OnExisting mode);
    // Syncs and closes the file and hands it over under its own name, for the caller to
    // put in place; it is no longer removed here. Nothing when it failed (see error()).
    std::optional<std::filesystem::path> release();

private:
    bool finishWriting();

    std::filesystem::path target_;
    std::filesystem::path own_;  // empty when the target is written straight
    SystemFile file_;
    int error_ = 0;
    bool done_ = false;
};

// What a writer gives its bytes to, a piece at a time.
using ByteSink = std::function<void(std::string_view)>;
// Makes a file's bytes and gives them to the sink as it goes.
using ByteProducer = std::function<void(const ByteSink&)>;

// Gives `produce` a sink that writes into `staged`, in pieces of 64 KiB at least; false
// when a write failed (staged.error() says why). What `produce` throws goes on.
bool writeProduced(StagedFile& staged, const ByteProducer& produce);

// `bytes` as `target`, whole or not at all. The reason, as the system says it, when it failed.
std::optional<std::string> writeWholeFile(const std::filesystem::path& target, std::string_view bytes,
                                          OnExisting mode = OnExisting::replace);
// The same for bytes that `produce` makes as it goes, so that they need not all be held at
// once. What `produce` throws leaves nothing behind and goes on.
std::optional<std::string> writeWholeFile(const std::filesystem::path& target, const ByteProducer& produce,
                                          OnExisting mode = OnExisting::replace);

}  // namespace skv
