// The words of `skalventor study`, declared on the one command line.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "readers/commands/cli_forward.h"
#include "readers/figure/figure_options_line.h"
#include "readers/study/study_checks.h"
#include "readers/study/study_graph.h"

namespace skv {

struct StudyArgs {
    std::vector<std::string> logs;  // files and folders, as given
    std::optional<std::string> out, phases;
    bool csv = false;
    StudyGraphOptions graph;
    CheckOptions checks;
};

// Declares the command's operands and options on `command`; the call it gives runs `study`
// with what they were given.
std::function<int()> declareStudyArgs(CLI::App& command, const std::function<int(const StudyArgs&)>& study);

}  // namespace skv
