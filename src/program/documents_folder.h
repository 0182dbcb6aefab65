// Started from its Start-menu or desktop entry, the program works in the user's documents
// folder, Skalventor in it, so that logs and charts land where the user looks for them
// whatever folder the launcher had; a start from a shell keeps the shell's folder.
#pragma once

#include <filesystem>
#include <string>
#include <variant>

namespace skv {

// Makes Documents/Skalventor when it is missing and makes it the current folder: the
// folder, or why it could not be used.
std::variant<std::filesystem::path, std::string> enterDocumentsFolder();

}  // namespace skv
