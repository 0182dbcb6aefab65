/*
 * Declares the figure options on a CLI11 command and later turns their words into figure settings.
 * The order is declare, parse, then applyFigureLook. Parsing writes through references, so the
 * variables handed in must live until it is done.
 */
#include "readers/figure/figure_options_line.h"

#include <CLI/CLI.hpp>

#include "host/system/utf8_path.h"
#include "readers/figure/plot_options.h"

namespace skv {

namespace {

// A check of an option's text by one of the figure's own readings of it.
CLI::Validator readBy(bool (*reads)(const std::string&, FigureOptions&), const std::string& rule) {
    return CLI::Validator(
        [reads, rule](std::string& text) -> std::string {
            // The check reads into a throwaway object, so testing a word changes no real option.
            // CLI11 takes an empty string as a pass and other text as the error message.
            FigureOptions scratch;
            return reads(text, scratch) ? std::string() : "'" + text + "' is not " + rule;
        },
        "", rule);
}

}  // namespace

CLI::Option* addFigureFileOption(CLI::App& command, std::string& out) {
    return command.add_option("--out", out, "the figure's file: .svg, .pdf or .png (300 dpi)")
        ->type_name("FILE")
        ->required()
        ->check(CLI::Validator(
            [](std::string& name) -> std::string {
                if (figureFormatFor(pathFromUtf8(name))) return {};
                return "'" + name + "' does not end in .svg, .pdf or .png";
            },
            "", "figure format"));
}

void addFigureLookOptions(CLI::App& command, FigureOptions& options, FigureLookWords& words,
                          const std::string& defaultSize) {
    command.add_option("--size", words.size, std::string("one panel's size: ") + panelSizeRule)
        ->type_name("WxH")
        ->check(readBy(parsePanelSize, panelSizeRule))
        ->default_str(defaultSize);
    command.add_flag("--mono", options.mono, "black lines only, the red curve dashed");
    command.add_option("--title", options.title, "a title above the panels")->type_name("TEXT");
    // Each use takes exactly one word, so words after it are not swallowed, and repeated uses are
    // all kept.
    command.add_option("--label", words.labels, "the legend's name of a curve, black or red (once for each)")
        ->type_name("CURVE=TEXT")
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->check(readBy(parseCurveLabel, "black=TEXT or red=TEXT, the text not empty"));
}

void applyFigureLook(const FigureLookWords& words, FigureOptions& options) {
    // An empty word means no size was given, and the options keep the size they already have.
    if (!words.size.empty()) parsePanelSize(words.size, options);
    for (const std::string& label : words.labels) parseCurveLabel(label, options);
}

}  // namespace skv
