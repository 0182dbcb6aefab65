// The names this system will not hold, told before anything is created under them: on
// Windows the rules of windows_names.h (a drive, a stream, a device, a dot or space at the
// end, a forbidden character), which the file system would otherwise turn into another
// file than the one named; POSIX holds every name.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace skv {

// Why `name` (UTF-8), meant in the current folder or below it, cannot be used as it is.
std::optional<std::string> folderNameRefusal(std::string_view name);

// Why the file `path` names cannot be made under that name; its drive and root are kept.
std::optional<std::string> filePathRefusal(const std::filesystem::path& path);

}  // namespace skv
