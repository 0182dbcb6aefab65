/*
 * Builds the checks and options the commands share, and reports a torn log line on standard error.
 */
#include "readers/commands/command_args.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "host/system/shown_text.h"

namespace skv {

CLI::Validator notEmpty(const std::string& what) {
    // CLI11 reads an empty string from a check as success and any other text as the error.
    return CLI::Validator([what](std::string& text) { return text.empty() ? "needs " + what : std::string(); }, "",
                          "not empty");
}

CLI::Option* addChoice(CLI::App& command, const std::string& name, std::string& value,
                       const std::vector<std::string>& words, const std::string& description) {
    std::string shown;
    for (const std::string& w : words) shown += (shown.empty() ? "" : "|") + w;
    // The type name already shows the words, so the check's own description is blanked to keep the
    // help from listing them twice.
    return command.add_option(name, value, description)->type_name(shown)->check(CLI::IsMember(words).description(""));
}

void noteTornLine(const std::string& log, const std::string& tornLine) {
    if (!tornLine.empty()) std::cerr << "skalventor: " << shownText(log + ": " + tornLine) << "\n";
}

}  // namespace skv
