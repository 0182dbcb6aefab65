/*
 * Builds one CLI11 parser for both the recorder and the log commands, then turns the program's
 * words into a run. The constructor declares the recorder's options first and lets the commands
 * join the same parser, then makes the two exclude each other. Reading parses the words and then
 * runs the command they name; with no status to return, the parsed recorder options are what the
 * caller goes on with.
 */
#include "command_line/program_command_line.h"

#include <CLI/CLI.hpp>

#include "readers/commands/command_line.h"
#include "readers/figure/figure_render.h"

namespace skv {

namespace {

constexpr const char* description =
    "Records responses typed at the keyboard as two cumulative curves, and every event of the recording in a CSV "
    "session log (skalventor-YYYYMMDD-HHMMSS.csv).";

// Plain text that nothing here ties to the code: a changed exit status has to be changed here too.
constexpr const char* footerText =
    "'skalventor COMMAND --help' shows a command's operands and options; skalventor(1) has the whole of them.\n"
    "\n"
    "Exit status: 0 after Esc, the close button, SIGINT, SIGTERM, SIGHUP (on Windows Ctrl-C, Ctrl-Break, the "
    "console closed, logoff, shutdown) or the end of redirected input at a key; 5 Illegal function call, 6 Overflow, "
    "7 Out of memory, 62 Input past end of file, 130 *Break* (Ctrl-C or Ctrl-Break while typing); 1 when the program "
    "cannot start; 2 for a wrong option or script; 3 when a file asked for (the log, --wav, a shot) could not be "
    "written.\n"
    "The commands: 0 done, 1 a log that cannot be read or replayed (or that cannot give the figure or export "
    "asked) or an output that cannot be written, 2 a wrong option (and plot in a build without it); replay 3 when "
    "the chart drawn again does not follow its log; study 4 when it was written without a log that could not be "
    "read, or with overlapping logs of one subject and observer.\n"
    "\n"
    "SKALVENTOR_CLOCK=\"HH:MM:SS.CC [xRATE]\" (tests only) starts the window's clock at that time of day and runs "
    "it RATE times as fast.";

// The parser is given `options` by reference, so the object must stay in place as long as the
// parser is used. SKALVENTOR_VERSION has to be a string literal, as it is joined to the text
// before it at compile time.
std::unique_ptr<CLI::App> recorderLine(RecorderOptions& options) {
    auto line = newCommandLine("skalventor", description);
    line->get_help_ptr()->group("Help");
    line->set_version_flag("--version", "skalventor " SKALVENTOR_VERSION, "show the version")->group("Help");
    declareRecorderOptions(*line, options);
    return line;
}

}  // namespace

// Members are initialised in the order the class declares them: recorder_, line_, commands_. Each
// is needed by the next, so reordering them there would hand out an object not yet constructed.
// The name filter leaves out option groups, which CLI11 keeps as nameless subcommands.
ProgramCommandLine::ProgramCommandLine() : line_(recorderLine(recorder_)), commands_(*line_) {
    // A command reads logs: the recorder's options have no meaning there.
    for (CLI::App* command : line_->get_subcommands([](CLI::App* a) { return !a->get_name().empty(); }))
        for (CLI::Option* option : line_->get_options())
            if (option->nonpositional() && option != line_->get_help_ptr()) command->excludes(option);
    // Set once the commands are there, which would otherwise take it as their own.
    std::string footer = footerText;
    if (!figuresInThisBuild()) footer += "\nplot is not in this build: it was built without cairo and pango.";
    line_->footer(footer);
}

// Defined here because deleting line_ needs the complete CLI::App.
ProgramCommandLine::~ProgramCommandLine() = default;

// Parsing comes first, as it shows which command is named; a status from it returns before any
// command runs.
std::optional<int> ProgramCommandLine::read(const std::vector<std::string>& words) {
    if (const auto status = readWords(*line_, words)) return status;
    return commands_.runNamed();
}

}  // namespace skv
