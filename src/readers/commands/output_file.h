// Files the session commands make: written whole into a file of their own beside the
// target, synced, and only then put in place, so that nothing half-written is ever left
// under the name.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace skv {

enum class OnExisting { replace, refuse };

// Writes `bytes` as `target`. With `refuse` an existing target stays as it is and is an
// error ("File exists"), decided in one step with the file's creation. The reason, as the
// system says it, when it failed; nothing is left behind then.
std::optional<std::string> writeWholeFile(const std::filesystem::path& target, std::string_view bytes, OnExisting mode);

}  // namespace skv
