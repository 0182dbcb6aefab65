// How the study names what it found in the logs, on standard output and standard error:
// escaped as all text from outside is, with a word of its own for what a log left out.
#pragma once

#include <string>
#include <string_view>

namespace skv {

// "rat 1", or "(none)" for a log without a subject.
std::string shownSubject(std::string_view subject);
// "observer Ann", or "an unnamed observer".
std::string shownObserver(std::string_view observer);
// "Baseline", or "(no phase)".
std::string shownPhase(std::string_view phase);

}  // namespace skv
