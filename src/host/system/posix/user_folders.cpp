#include "host/system/user_folders.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "host/system/file_system.h"

namespace skv {

namespace {

// XDG_DOCUMENTS_DIR="$HOME/Documents" as xdg-user-dirs writes it: a quoted path, absolute
// or after $HOME/. Nothing for a line of another form, which xdg-user-dirs never writes.
std::optional<std::filesystem::path> documentsLine(const std::string& line, const std::filesystem::path& home) {
    constexpr std::string_view key = "XDG_DOCUMENTS_DIR=\"";
    if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') return std::nullopt;
    const std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    if (value.rfind("$HOME/", 0) == 0) return home / value.substr(6);
    if (value == "$HOME") return home;
    if (!value.empty() && value.front() == '/') return std::filesystem::path(value);
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> documentsDirectory() {
    const std::optional<std::filesystem::path> home = homeDirectory();
    if (!home) return std::nullopt;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::filesystem::path configDir = config && *config == '/' ? std::filesystem::path(config) : *home / ".config";
    std::ifstream dirs(configDir / "user-dirs.dirs");
    std::optional<std::filesystem::path> documents;
    for (std::string line; std::getline(dirs, line);)
        if (auto found = documentsLine(line, *home)) documents = found;
    return documents.value_or(*home / "Documents");
}

}  // namespace skv
