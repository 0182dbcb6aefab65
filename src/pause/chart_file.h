// The file side of saving a chart: the typed name as a file name, and putting the written
// picture in its place in one step.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace skv {

// The typed code page 865 name as the file system's UTF-8, taken literally; nothing when
// it cannot name a file at all (a NUL byte would cut it short).
std::optional<std::filesystem::path> chartFilePath(std::string_view typedName);

// Renames the complete, synced `written` file over `target` (replacing any older one
// atomically) and syncs the directory. The reason when it failed, as the system says it.
std::optional<std::string> replaceWith(const std::filesystem::path& written, const std::filesystem::path& target);

}  // namespace skv
