/*
 * Turns the text of a row's event field into its LogEvent by exact, case-sensitive comparison. The
 * length picks the candidates, so a name costs at most three comparisons, and a text of any other
 * length none. Whatever matches nothing falls through to the single nullopt at the end.
 */
#include "readers/rows/log_events.h"


namespace skv {

std::optional<LogEvent> logEventNamed(std::string_view name) {
    // Told apart by their length first, and most rows are responses.
    const auto is = [&](std::string_view text) { return name == text; };
    switch (name.size()) {
        case 3:
            if (is("key")) return LogEvent::key;
            if (is("end")) return LogEvent::end;
            break;
        case 4:
            if (is("save")) return LogEvent::save;
            break;
        case 5:
            if (is("sweep")) return LogEvent::sweep;
            if (is("pause")) return LogEvent::pause;
            if (is("start")) return LogEvent::start;
            break;
        case 6:
            if (is("marker")) return LogEvent::marker;
            if (is("resume")) return LogEvent::resume;
            break;
        // A name is found only under the case of its own length, so a new event must go where its
        // character count puts it.
        case 8:
            if (is("response")) return LogEvent::response;
            break;
        case 11:
            if (is("save_failed")) return LogEvent::saveFailed;
            break;
        case 12:
            if (is("session_over")) return LogEvent::sessionOver;
            break;
        case 14:
            if (is("save_cancelled")) return LogEvent::saveCancelled;
            break;
        default: break;
    }
    return std::nullopt;
}

}  // namespace skv
