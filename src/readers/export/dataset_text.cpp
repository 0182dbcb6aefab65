/*
 * Reads a dataset's text file whole into memory, in chunks and up to a fixed size. The kind of
 * file is checked twice, by name before it is opened and on the open file after, and only a
 * missing file gives nothing instead of an error.
 */
#include "readers/export/dataset_text.h"

#include "host/system/system_file.h"
#include "host/system/utf8_path.h"
#include "readers/export/bids_export.h"

namespace skv {

namespace fs = std::filesystem;

std::optional<std::string> readDatasetText(const fs::path& file) {
    std::error_code ec;
    // Does not follow a link, so one that leads nowhere is refused below and not taken for a
    // missing file.
    const fs::file_status status = fs::symlink_status(file, ec);
    if (!fs::exists(status)) return std::nullopt;
    if (!fs::is_regular_file(status))
        throw BidsError(utf8Name(file) + " is not a file of its own (a link, a folder or a device): it is left as it is");
    SystemFile in = SystemFile::open(file, SystemFile::Open::readNoLink);
    if (!in.valid()) throw BidsError("cannot read " + utf8Name(file) + ": " + errorText(in.error()));
    // Asked again of the open file, since the name may have come to mean another one since the
    // first check.
    if (!in.isRegular()) throw BidsError(utf8Name(file) + " is not a file of its own: it is left as it is");
    std::string text;
    char chunk[64 * 1024];
    for (;;) {
        const long long n = in.read(chunk, sizeof chunk);
        if (n < 0) throw BidsError("cannot read " + utf8Name(file) + ": " + errorText(in.error()));
        if (n == 0) return text;
        // Tested before the chunk is added, so the text never grows past the limit; exactly 16 MiB
        // still passes.
        if (text.size() + static_cast<std::size_t>(n) > maxDatasetTextBytes)
            throw BidsError(utf8Name(file) + " is larger than " + std::to_string(maxDatasetTextBytes >> 20) +
                            " MiB, more than any such file of a dataset holds: it is left as it is");
        text.append(chunk, static_cast<std::size_t>(n));
    }
}

}  // namespace skv
