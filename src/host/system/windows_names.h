// The names Windows will not hold as a file's, and the rule each one breaks. Pure text
// rules, built on every system so that they are tested everywhere; the Windows build
// applies them (name_rule.h) before it creates anything under a name given to it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace skv {

// Why Windows would not take `name` (UTF-8) as one file or folder name: a drive, a
// stream, a device's name with or without an extension, a dot or space at the end, a
// character it forbids. Nothing for a name it holds as it is.
std::optional<std::string> windowsNameRefusal(std::string_view name);

// The same for each part of a relative path, '/' or '\' between the parts; a path from a
// drive's root is refused too.
std::optional<std::string> windowsRelativePathRefusal(std::string_view path);

}  // namespace skv
