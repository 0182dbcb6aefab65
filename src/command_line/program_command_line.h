// The program's one command line: the recorder's options and the log commands, each
// declared once, with the help, the synopsis and every check made from the declarations.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "command_line/recorder_options.h"
#include "readers/commands/commands.h"

namespace skv {

class ProgramCommandLine {
public:
    ProgramCommandLine();
    ~ProgramCommandLine();

    // Reads the arguments after the program's name. The help, the version, a wrong call and
    // a log command end the run here: their status. Nothing when the words ask for the
    // recorder, with recorder() as they set it.
    std::optional<int> read(const std::vector<std::string>& words);
    const RecorderOptions& recorder() const { return recorder_; }

    const CLI::App& line() const { return *line_; }

private:
    RecorderOptions recorder_;
    std::unique_ptr<CLI::App> line_;
    LogCommands commands_;
};

}  // namespace skv
