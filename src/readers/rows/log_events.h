// The events a session log's rows name, as the reader and its rules tell them apart.
#pragma once

#include <optional>
#include <string_view>

namespace skv {

enum class LogEvent { start, response, marker, pause, resume, sweep, save, saveFailed, saveCancelled, key, sessionOver, end };

// The event a row's event field names; nothing for any other text.
std::optional<LogEvent> logEventNamed(std::string_view name);

}  // namespace skv
