// The user's own folders, as the desktop names them.
#pragma once

#include <filesystem>
#include <optional>

namespace skv {

// The documents folder: on Windows the Documents known folder (wherever the user or the
// lab moved it); elsewhere XDG_DOCUMENTS_DIR of the user's user-dirs.dirs, else
// ~/Documents. Nothing when there is no home to find it in.
std::optional<std::filesystem::path> documentsDirectory();

}  // namespace skv
