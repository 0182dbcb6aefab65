// What the log commands share in reading their words.
#pragma once

#include <optional>
#include <string>

namespace skv {

// Says what is wrong and the command's form on standard error; returns 2, a usage error.
int usageError(const std::string& message, const char* form);

// A number of seconds, 0 or more; nothing when the text is not one.
std::optional<double> secondsArg(const std::string& text);

}  // namespace skv
