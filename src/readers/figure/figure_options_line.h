// The options every figure takes on the command line, declared once for plot and study:
// the figure's file, one panel's size, --mono, the title and the curves' names.
#pragma once

#include <string>
#include <vector>

#include "readers/commands/cli_forward.h"
#include "readers/figure/figure_layout.h"

namespace skv {

// The words of the options as given; applyFigureLook() reads them into the options.
struct FigureLookWords {
    std::string size;
    std::vector<std::string> labels;
};

// --out FILE, required: a name ending in .svg, .pdf or .png.
CLI::Option* addFigureFileOption(CLI::App& command, std::string& out);

// --size (shown with `defaultSize`), --mono, --title and --label.
void addFigureLookOptions(CLI::App& command, FigureOptions& options, FigureLookWords& words,
                          const std::string& defaultSize);

// The size and the labels given, into `options` (their words were checked when read).
void applyFigureLook(const FigureLookWords& words, FigureOptions& options);

}  // namespace skv
