// What the log commands share in reading their words and telling what they met.
#pragma once

#include <string>
#include <vector>

#include "readers/commands/cli_forward.h"

namespace skv {

// A text that must not be empty, as a file name: `what` says what it names.
CLI::Validator notEmpty(const std::string& what);

// An option that takes one of `words`, shown in the help and the synopsis as a|b|c.
CLI::Option* addChoice(CLI::App& command, const std::string& name, std::string& value,
                       const std::vector<std::string>& words, const std::string& description);

// Says on standard error that the last line of `log` was torn and skipped, if it was.
void noteTornLine(const std::string& log, const std::string& tornLine);

}  // namespace skv
