/*
 * Declares each log command as a subcommand and runs the one that was named. Declaring a command
 * yields the function that runs it, which LogCommands keeps beside its subcommand; the words must
 * be parsed between construction and runNamed.
 */
#include "readers/commands/commands.h"

#include <CLI/CLI.hpp>

#include "readers/commands/command_line.h"
#include "readers/commands/standard_output.h"

namespace skv {

std::span<const LogCommandWord> logCommandWords() {
    static const LogCommandWord words[] = {replayWord, summaryWord, plotWord, exportWord, agreeWord, studyWord};
    return words;
}

LogCommands::LogCommands(CLI::App& line) {
    for (const LogCommandWord& word : logCommandWords()) {
        CLI::App* command = line.add_subcommand(word.name, word.description)->group("Commands");
        // The subcommand is owned by the line, so the line must outlive this object.
        commands_.emplace_back(command, word.declare(*command));
    }
    // None is allowed too, in which case runNamed returns nothing.
    line.require_subcommand(0, 1);
}

std::optional<int> LogCommands::runNamed() const {
    for (const auto& [command, run] : commands_)
        if (command->parsed()) return withOutputWritten(run());
    return std::nullopt;
}

int logCommand(const std::string& name, const std::vector<std::string>& args) {
    const auto line = newCommandLine("skalventor", "");
    const LogCommands commands(*line);
    std::vector<std::string> words{name};
    words.insert(words.end(), args.begin(), args.end());
    // A status here means that help was printed or the words were refused, so no command runs.
    if (const auto status = readWords(*line, words)) return *status;
    return commands.runNamed().value_or(usageErrorStatus);
}

}  // namespace skv
