#include "readers/commands/output_file.h"

#include "host/system/file_system.h"
#include "host/system/system_file.h"
#include "pause/chart_file.h"

namespace skv {

std::optional<std::string> writeWholeFile(const std::filesystem::path& target, std::string_view bytes, OnExisting mode) {
    std::filesystem::path directory = target.parent_path();
    if (directory.empty()) directory = ".";
    std::filesystem::path own;
    SystemFile file = createOwnFile(directory, own);
    if (!file.valid()) return errorText(file.error());
    const bool written = file.writeAll(bytes.data(), bytes.size()) && file.sync();
    const int writeError = file.error();
    if (!file.close() || !written) {
        const int error = written ? file.error() : writeError;
        removeFile(own);
        return errorText(error != 0 ? error : diskFullError());
    }
    const int placed = mode == OnExisting::replace ? replaceFile(own, target) : placeNewFile(own, target);
    if (placed != 0) {
        removeFile(own);
        return errorText(placed);
    }
    return std::nullopt;
}

}  // namespace skv
