// Files the session commands make: written whole into a file of their own beside the
// target, synced, and only then put in place, so that nothing half-written is ever left
// under the name.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace skv {

enum class OnExisting { replace, refuse };

// What a writer gives its bytes to, a piece at a time.
using ByteSink = std::function<void(std::string_view)>;

// Writes `bytes` as `target`. With `refuse` an existing target stays as it is and is an
// error ("File exists"), decided in one step with the file's creation. The reason, as the
// system says it, when it failed; nothing is left behind then.
std::optional<std::string> writeWholeFile(const std::filesystem::path& target, std::string_view bytes, OnExisting mode);

// The same for bytes that `produce` gives the sink as it makes them, so that they need not
// all be held at once. What `produce` throws leaves nothing behind and goes on.
std::optional<std::string> writeWholeFile(const std::filesystem::path& target,
                                          const std::function<void(const ByteSink&)>& produce, OnExisting mode);

}  // namespace skv
