#include "readers/commands/command_line.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "host/system/shown_text.h"
#include "readers/commands/help_format.h"
#include "readers/commands/standard_output.h"
#include "readers/commands/synopsis.h"

namespace skv {

namespace {

// The command the words named, if they got as far.
const CLI::App* namedCommand(const CLI::App& line) {
    for (const CLI::App* command : line.get_subcommands())
        if (!command->get_name().empty()) return command;
    return nullptr;
}

}  // namespace

std::unique_ptr<CLI::App> newCommandLine(const std::string& name, const std::string& description) {
    auto line = std::make_unique<CLI::App>(description, name);
    line->formatter(std::make_shared<HelpFormat>());
    line->set_help_flag("-h,--help", "show this help");
    // The same words on every system: on Windows too, "/x" is a file's name, not an option.
    line->allow_windows_style_options(false);
    return line;
}

std::optional<int> readWords(CLI::App& line, const std::vector<std::string>& words) {
    std::vector<std::string> backwards(words.rbegin(), words.rend());  // as CLI11 takes them
    try {
        line.parse(backwards);
        return std::nullopt;
    } catch (const CLI::CallForHelp&) {
        std::cout << line.help();
        return withOutputWritten(0);
    } catch (const CLI::CallForVersion& version) {
        std::cout << version.what() << "\n";
        return withOutputWritten(0);
    } catch (const CLI::ParseError& wrong) {
        std::cerr << line.get_name() << ": " << shownText(wrong.what()) << "\n";
        if (const CLI::App* command = namedCommand(line))
            std::cerr << synopsisText({commandSynopsis(*command)}, "Usage: ");
        else
            std::cerr << "Try '" << line.get_name() << " --help'.\n";
        return usageErrorStatus;
    }
}

}  // namespace skv
