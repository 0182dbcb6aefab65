#include "host/system/user_folders.h"

#include <windows.h>
#include <shlobj.h>

namespace skv {

std::optional<std::filesystem::path> documentsDirectory() {
    PWSTR path = nullptr;
    const bool found = ::SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_CREATE, nullptr, &path) == S_OK;
    std::optional<std::filesystem::path> documents;
    if (found && path && *path) documents = std::filesystem::path(path);
    ::CoTaskMemFree(path);
    return documents;
}

}  // namespace skv
