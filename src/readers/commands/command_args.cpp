#include "readers/commands/command_args.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "host/system/shown_text.h"

namespace skv {

CLI::Validator notEmpty(const std::string& what) {
    return CLI::Validator([what](std::string& text) { return text.empty() ? "needs " + what : std::string(); }, "",
                          "not empty");
}

void noteTornLine(const std::string& log, const std::string& tornLine) {
    if (!tornLine.empty()) std::cerr << "skalventor: " << shownText(log + ": " + tornLine) << "\n";
}

}  // namespace skv
