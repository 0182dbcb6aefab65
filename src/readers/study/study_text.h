// How the study names what it found in the logs, on standard output and standard error:
// control characters escaped, so a name read from a log cannot move the terminal's cursor.
#pragma once

#include <string>
#include <string_view>

namespace skv {

// The text with its control characters as \xNN.
std::string shown(std::string_view text);
// "rat 1", or "(none)" for a log without a subject.
std::string shownSubject(std::string_view subject);
// "observer Ann", or "an unnamed observer".
std::string shownObserver(std::string_view observer);
// "Baseline", or "(no phase)".
std::string shownPhase(std::string_view phase);

}  // namespace skv
