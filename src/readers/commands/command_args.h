// What the log commands share in reading their words.
#pragma once

#include <optional>
#include <string>

namespace skv {

// Prints the message and the command's form to standard error; returns 2.
int usage(const std::string& message, const char* form);

// A number of seconds, 0 or more; nothing when the text is not one.
std::optional<double> seconds(const std::string& text);

// Says on standard error that the last line of `log` was torn and skipped, if it was.
void noteTornLine(const std::string& log, const std::string& tornLine);

}  // namespace skv
