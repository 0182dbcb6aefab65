// The keys that have names, as automation scripts type them and the session log writes
// them: "enter", "esc", "ctrl-a", "alt-x", "f5" ... with their bytes as the keyboard
// delivers them. One list for both, so a key the log names reads back in a script.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skv {

struct NamedKey {
    std::string name;
    std::string bytes;
};

// Where two names give the same bytes (enter and ctrl-m), the key's own name comes first.
const std::vector<NamedKey>& namedKeys();

// The bytes of the key of that name; nothing for a name that names no key.
std::optional<std::string> namedKeyBytes(std::string_view name);
// The first name whose key gives these bytes; nothing for a key without a name.
std::optional<std::string> nameOfKeyBytes(std::string_view bytes);

}  // namespace skv
