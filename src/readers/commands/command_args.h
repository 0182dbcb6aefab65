// What the log commands share in reading their words and telling what they met.
#pragma once

#include <string>

namespace CLI {
class Validator;
}  // namespace CLI

namespace skv {

// A text that must not be empty, as a file name: `what` says what it names.
CLI::Validator notEmpty(const std::string& what);

// Says on standard error that the last line of `log` was torn and skipped, if it was.
void noteTornLine(const std::string& log, const std::string& tornLine);

}  // namespace skv
