/*
 * Lays out the help and the synopsis from the CLI11 declarations. make_help joins the parts in
 * order, from usage to footer, and leaves what is not overridden here to CLI::Formatter.
 * Descriptions and footers go through wrapped, which breaks at blanks, while synopsis lines go
 * through synopsisText, which breaks only between items. Both count width in bytes.
 */
#include "readers/commands/help_format.h"

#include <sstream>

namespace skv {

namespace {

// An app without a parent is the program itself, whose synopsis may take several lines; a
// subcommand has one.
std::vector<SynopsisLine> usageOf(const CLI::App& app) {
    return app.get_parent() == nullptr ? programSynopsis(app) : std::vector<SynopsisLine>{commandSynopsis(app)};
}

}  // namespace

// Goes word by word, with column holding the length of the current line. Blanks in the text are
// skipped and set anew, so with an empty indent a run of them becomes one. A word longer than the
// width is never split and overruns its line.
std::string wrapped(std::string_view text, std::size_t width, std::string_view indent) {
    std::string out;
    std::size_t column = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '\n') {
            out += '\n';
            out += indent;
            column = indent.size();
            ++at;
            continue;
        }
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        const std::size_t end = std::min(text.find_first_of(" \n", at), text.size());
        const std::string_view word = text.substr(at, end - at);
        const bool lineStart = column == 0 || column == indent.size();
        // The 1 is the blank before the word: at width 10, a line of 5 still takes a word of 4 (5
        // + 1 + 4 = 10), but a word of 5 moves down.
        if (!lineStart && column + 1 + word.size() > width) {
            out += '\n';
            out += indent;
            column = indent.size();
        } else if (!lineStart) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        at = end;
    }
    return out;
}

std::string synopsisText(const std::vector<SynopsisLine>& lines, std::string_view lead) {
    std::string out;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const std::string start = (l == 0 ? std::string(lead) : std::string(lead.size(), ' ')) + lines[l].call;
        // One more than the call, for the blank after it, so that wrapped items stand under the
        // first item.
        const std::string indent(start.size() + 1, ' ');
        std::string line = start;
        std::size_t column = line.size();
        for (const std::string& item : lines[l].items) {
            // Before the first item, column is one less than the indent, so the second test keeps
            // that item beside its call however long it is.
            if (column + 1 + item.size() > helpWidth && column > indent.size()) {
                line += "\n" + indent;
                column = indent.size();
            } else {
                line += ' ';
                ++column;
            }
            line += item;
            column += item.size();
        }
        out += line + "\n";
    }
    return out;
}

HelpFormat::HelpFormat() {
    // Descriptions of options and commands are wrapped to what this leaves of helpWidth: 80 - 24 =
    // 56 columns.
    column_width(24);
    label("Positionals", "Operands");
}

std::string HelpFormat::make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const {
    // In this mode the app is listed inside its parent's help, so usage and footer are left out.
    if (mode == CLI::AppFormatMode::Sub) return make_expanded(app);
    std::ostringstream out;
    out << make_usage(app, name) << "\n" << make_description(app) << make_positionals(app);
    for (const std::string& group : app->get_groups()) {
        const std::vector<const CLI::Option*> options = app->get_options([&group](const CLI::Option* o) {
            // Purely positional options are left to make_positionals above. A group with an empty
            // name is not printed, which hides its options.
            return o->get_group() == group && o->nonpositional();
        });
        if (!group.empty() && !options.empty()) out << make_group(group, false, options);
    }
    out << make_subcommands(app, mode);
    if (!app->get_footer().empty()) out << "\n" << make_footer(app);
    return out.str();
}

std::string HelpFormat::make_usage(const CLI::App* app, std::string) const { return synopsisText(usageOf(*app), "Usage: "); }

std::string HelpFormat::make_description(const CLI::App* app) const {
    const std::string& description = app->get_description();
    return description.empty() ? "" : wrapped(description, helpWidth) + "\n";
}

std::string HelpFormat::make_subcommand(const CLI::App* command) const {
    std::ostringstream out;
    // CLI11 itself moves the lines after the first under the description column, so the text is
    // wrapped without an indent.
    CLI::detail::format_help(out, command->get_name(), wrapped(command->get_description(), helpWidth - column_width_),
                             column_width_);
    return out.str();
}

// A set of alternatives is listed as a group of options of its own.
std::string HelpFormat::make_expanded(const CLI::App* group) const {
    return make_group(group->get_group(), false,
                      group->get_options([group](const CLI::Option* o) { return o != group->get_help_ptr(); }));
}

std::string HelpFormat::make_footer(const CLI::App* app) const { return wrapped(app->get_footer(), helpWidth) + "\n"; }

std::string HelpFormat::make_option_opts(const CLI::Option* option) const {
    // Only an option that is named and takes a value shows its type here.
    return isFlag(*option) || !option->nonpositional() ? "" : " " + option->get_type_name();
}

std::string HelpFormat::make_option_desc(const CLI::Option* option) const {
    std::string description = option->get_description();
    // Added before wrapping, so that the default counts towards the width.
    if (!isFlag(*option) && !option->get_default_str().empty())
        description += " (default " + option->get_default_str() + ")";
    return wrapped(description, helpWidth - column_width_);
}

}  // namespace skv
