#include "readers/export/participants_table.h"

#include <string_view>

#include "host/system/system_file.h"
#include "host/system/utf8_path.h"
#include "readers/export/bids_export.h"

namespace skv {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view idColumn = "participant_id";

std::string_view firstField(std::string_view line) { return line.substr(0, line.find('\t')); }

// The whole file, up to the bound; nothing when there is none.
std::optional<std::string> readTable(const fs::path& file) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    if (!fs::exists(status)) return std::nullopt;
    if (!fs::is_regular_file(status))
        throw BidsError(utf8Name(file) + " is not a file of its own (a link, a folder or a device): it is left as it is");
    SystemFile in = SystemFile::open(file, SystemFile::Open::readNoLink);
    if (!in.valid()) throw BidsError("cannot read " + utf8Name(file) + ": " + errorText(in.error()));
    if (!in.isRegular()) throw BidsError(utf8Name(file) + " is not a file of its own: it is left as it is");
    std::string table;
    char chunk[64 * 1024];
    for (;;) {
        const long long n = in.read(chunk, sizeof chunk);
        if (n < 0) throw BidsError("cannot read " + utf8Name(file) + ": " + errorText(in.error()));
        if (n == 0) return table;
        if (table.size() + static_cast<std::size_t>(n) > maxParticipantsBytes)
            throw BidsError(utf8Name(file) + " is larger than " + std::to_string(maxParticipantsBytes >> 20) +
                            " MiB, more than any participants table holds: it is left as it is");
        table.append(chunk, static_cast<std::size_t>(n));
    }
}

}  // namespace

std::optional<std::string> participantsWith(const fs::path& file, const std::string& id) {
    const std::string newTable = std::string(idColumn) + "\n" + id + "\n";
    std::optional<std::string> table = readTable(file);
    if (!table || table->empty()) return newTable;
    std::size_t columns = 0;
    bool header = true;
    for (std::size_t at = 0; at < table->size();) {
        std::size_t end = table->find('\n', at);
        if (end == std::string::npos) end = table->size();
        std::string_view line(table->data() + at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (header) {
            if (firstField(line) != idColumn)
                throw BidsError(utf8Name(file) + " is not a participants table (its first column is not participant_id)");
            columns = 1;
            for (const char c : line) columns += c == '\t';
            header = false;
        } else if (firstField(line) == id) {
            return std::nullopt;
        }
    }
    if (table->back() != '\n') *table += '\n';
    *table += id;
    for (std::size_t i = 1; i < columns; ++i) *table += "\tn/a";
    return *table + "\n";
}

}  // namespace skv
