// What the log commands share in reading their words.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace skv {

// Prints the message and the command's form to standard error; returns 2.
int usage(const std::string& message, const char* form);

// A number of seconds, 0 or more; nothing when the text is not one.
std::optional<double> seconds(const std::string& text);

// Seconds given to the millisecond, from `least` up to a billion, as whole milliseconds;
// nothing for any other text (a finer time would say more than the logs do).
std::optional<std::int64_t> wholeMilliseconds(const std::string& text, double least);

// Says on standard error that the last line of `log` was torn and skipped, if it was.
void noteTornLine(const std::string& log, const std::string& tornLine);

}  // namespace skv
