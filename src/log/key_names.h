// Keys as the log writes them: a character as itself, other keys by the names the
// automation scripts use ("enter", "ctrl-a", "f5"), anything else as "hex:00 99".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace skv {

std::string keyName(std::string_view bytes);
// The key's bytes back from its name; nothing for a name that names no key.
std::optional<std::string> keyBytes(std::string_view name);

}  // namespace skv
