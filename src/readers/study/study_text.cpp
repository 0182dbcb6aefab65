/*
 * Gives each name found in a log a printable form, replacing an empty one with fixed words and
 * passing others through shownText.
 */
#include "readers/study/study_text.h"

#include "host/system/shown_text.h"

namespace skv {

std::string shownSubject(std::string_view subject) { return subject.empty() ? "(none)" : shownText(subject); }

std::string shownObserver(std::string_view observer) {
    return observer.empty() ? "an unnamed observer" : "observer " + shownText(observer);
}

std::string shownPhase(std::string_view phase) { return phase.empty() ? "(no phase)" : shownText(phase); }

}  // namespace skv
