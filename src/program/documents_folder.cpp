/*
 * Creates a folder inside the user's documents folder and moves the process into it; file system
 * failures come back as a readable message.
 */
#include "program/documents_folder.h"

#include <optional>
#include <system_error>

#include "host/system/user_folders.h"
#include "host/system/utf8_path.h"

namespace skv {

std::variant<std::filesystem::path, std::string> enterDocumentsFolder() {
    const std::optional<std::filesystem::path> documents = documentsDirectory();
    if (!documents) return std::string("no documents folder is known (no home folder)");
    const std::filesystem::path folder = *documents / "Skalventor";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // One error code serves both steps: the move is tried only after the folder exists, so the
    // message tells of the first failure.
    if (!error) std::filesystem::current_path(folder, error);
    if (error) return "cannot use the folder " + utf8Name(folder) + ": " + error.message();
    return folder;
}

}  // namespace skv
