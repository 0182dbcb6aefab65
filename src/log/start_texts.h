// The texts given for a recording's start row (--subject, --note, --observer, --phase) have a
// bound: each ";" of them is written as %3B and each quote doubled, and a row past the
// line length the log's readers take would make the whole log unreadable.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "log/session_log.h"

namespace skv {

// Characters (UTF-8 code points) a text may have: a paragraph of a note. Written out at
// three bytes a character at the most, the four texts stay below 50 KB.
constexpr std::size_t maxStartTextCharacters = 4000;

// What is wrong with the texts, said for the person who gave them; nothing when all is well.
std::optional<std::string> startTextProblem(const LogOptions& log);

}  // namespace skv
