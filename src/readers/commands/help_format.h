// The help the command line prints, made from its declarations: the synopsis, the
// description, each group of options with what it does (and its default), the commands,
// and the footer; wrapped to 80 columns.
#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "readers/commands/synopsis.h"

namespace skv {

constexpr std::size_t helpWidth = 80;

// The text wrapped to `width` columns at blanks, its own line ends kept; every line after
// the first starts with `indent`.
std::string wrapped(std::string_view text, std::size_t width, std::string_view indent = "");

// The lines, each after `lead` ("Usage: "), the first with it and the rest under it, wrapped
// so that an item ("[--bin SECONDS]") is never broken.
std::string synopsisText(const std::vector<SynopsisLine>& lines, std::string_view lead);

class HelpFormat : public CLI::Formatter {
public:
    HelpFormat();
    std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override;
    std::string make_usage(const CLI::App* app, std::string name) const override;
    std::string make_description(const CLI::App* app) const override;
    std::string make_subcommand(const CLI::App* command) const override;
    std::string make_expanded(const CLI::App* group) const override;
    std::string make_footer(const CLI::App* app) const override;
    std::string make_option_opts(const CLI::Option* option) const override;
    std::string make_option_desc(const CLI::Option* option) const override;
};

}  // namespace skv
