#include "readers/study/study_text.h"

#include <cstdio>

namespace skv {

std::string shown(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out;
}

std::string shownSubject(std::string_view subject) { return subject.empty() ? "(none)" : shown(subject); }

std::string shownObserver(std::string_view observer) {
    return observer.empty() ? "an unnamed observer" : "observer " + shown(observer);
}

std::string shownPhase(std::string_view phase) { return phase.empty() ? "(no phase)" : shown(phase); }

}  // namespace skv
