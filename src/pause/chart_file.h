// The file side of saving a chart: the typed name as a file name, and writing this
// session's picture in its place in one step.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "host/devices/screen.h"

namespace skv {

// The typed code page 865 name as the file system's UTF-8, taken literally; nothing when
// it cannot name a file at all (a NUL byte would cut it short).
std::optional<std::filesystem::path> chartFilePath(std::string_view typedName);

// Writes rows 0 to `bottom` of `chart` as a picture into a file of this session's own,
// created beside `target` where no other program writes, and renames it over `target`.
// Nothing is left behind on failure; the reason, as the system says it.
std::optional<std::string> saveChartAs(const Screen& chart, int bottom, const std::filesystem::path& target);

// The same, but never over an existing file: under `wanted`, or when that is taken the
// first free of "-2", "-3" ... before the extension. The name it took, or the reason.
std::variant<std::filesystem::path, std::string> saveChartAsNew(const Screen& chart, int bottom,
                                                                const std::filesystem::path& wanted);

}  // namespace skv
