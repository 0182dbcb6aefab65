// A command line declared once, with CLI11: its help, its synopsis and its checks all come
// from the declarations. A call it cannot take ends with status 2.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}  // namespace CLI

namespace skv {

constexpr int usageErrorStatus = 2;

// An empty command line of the program `name`, with -h and --help.
std::unique_ptr<CLI::App> newCommandLine(const std::string& name, const std::string& description);

// Reads `words`, the arguments after the program's name, into the line's declarations.
// The help or the version asked for is printed: status 0, or 1 when it could not be
// written. A call the line cannot take is told on standard error with the synopsis of the
// command it named: status 2. Nothing when the words ask for a run.
std::optional<int> readWords(CLI::App& line, const std::vector<std::string>& words);

}  // namespace skv
