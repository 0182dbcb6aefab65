#include "readers/rows/log_events.h"

#include <array>
#include <utility>

namespace skv {

std::optional<LogEvent> logEventNamed(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, LogEvent>, 12> names{{
        {"response", LogEvent::response},
        {"sweep", LogEvent::sweep},
        {"marker", LogEvent::marker},
        {"pause", LogEvent::pause},
        {"resume", LogEvent::resume},
        {"key", LogEvent::key},
        {"start", LogEvent::start},
        {"save", LogEvent::save},
        {"save_failed", LogEvent::saveFailed},
        {"save_cancelled", LogEvent::saveCancelled},
        {"session_over", LogEvent::sessionOver},
        {"end", LogEvent::end},
    }};
    // Most rows are responses: the length rules out nearly every other name at once.
    for (const auto& [text, event] : names)
        if (text.size() == name.size() && text == name) return event;
    return std::nullopt;
}

}  // namespace skv
