#include "host/system/name_rule.h"

#include "host/system/utf8_path.h"
#include "host/system/windows_names.h"

namespace skv {

std::optional<std::string> folderNameRefusal(std::string_view name) { return windowsRelativePathRefusal(name); }

std::optional<std::string> filePathRefusal(const std::filesystem::path& path) {
    return windowsRelativePathRefusal(utf8Name(path.relative_path()));
}

}  // namespace skv
