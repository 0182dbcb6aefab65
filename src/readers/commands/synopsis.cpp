/*
 * Builds usage lines from the options, nameless groups and subcommands declared in a CLI11 App.
 * programSynopsis finds the modes, has modeLine make a line for none and for each of them, then
 * adds commandSynopsis for each named subcommand and a closing line for help and version. Each
 * option's needs and excludes decide where it goes. The declarations are only read, and nothing is
 * kept between calls.
 */
#include "readers/commands/synopsis.h"

#include <CLI/CLI.hpp>

#include <algorithm>

namespace skv {

namespace {

// The option as written in a call: its long name and, unless it is a flag, its value.
std::string written(const CLI::Option& o) {
    std::string text = o.get_name();
    if (!isFlag(o)) text += " " + o.get_type_name();
    return text;
}

// Bare when required, [in brackets] when not; followed by " ..." when it may be given again.
std::string item(const CLI::Option& o, bool required) {
    const std::string text = required ? written(o) : "[" + written(o) + "]";
    return o.get_multi_option_policy() == CLI::MultiOptionPolicy::TakeAll ? text + " ..." : text;
}

std::string operand(const CLI::Option& o) {
    std::string text = o.get_name(true);
    // An operand without an upper limit has its maximum at CLI11's vector size or above, so
    // LOG.csv becomes LOG.csv ..., and [LOG.csv ...] when optional.
    if (o.get_expected_max() >= CLI::detail::expected_max_vector_size) text += " ...";
    return o.get_required() ? text : "[" + text + "]";
}

std::string callOf(const CLI::App& app) {
    // Recurses to the root, so the names come out outermost first.
    return app.get_parent() == nullptr ? app.get_name() : callOf(*app.get_parent()) + " " + app.get_name();
}

// The options a call can name: not the help, the version or hidden ones.
std::vector<const CLI::Option*> callOptions(const CLI::App& app) {
    return app.get_options([&app](const CLI::Option* o) {
        return o->nonpositional() && !o->get_name().empty() && o != app.get_help_ptr() && o != app.get_help_all_ptr() &&
               o != app.get_version_ptr();
    });
}

bool contains(const std::set<CLI::Option*>& set, const CLI::Option* o) {
    // A linear search, because find on a set of Option* does not take a const Option*.
    return std::find(set.begin(), set.end(), o) != set.end();
}

// The flags other options need.
std::vector<const CLI::Option*> modes(const std::vector<const CLI::Option*>& options) {
    std::vector<const CLI::Option*> keys;
    for (const CLI::Option* key : options)
        if (isFlag(*key) && std::any_of(options.begin(), options.end(),
                                        [key](const CLI::Option* o) { return contains(o->get_needs(), key); }))
            keys.push_back(key);
    return keys;
}

bool needsAMode(const CLI::Option& o, const std::vector<const CLI::Option*>& keys) {
    // A mode counts as needing itself, which keeps it off the line without a mode, and off another
    // mode's line unless one of the two needs the other.
    return std::any_of(keys.begin(), keys.end(), [&o](const CLI::Option* key) {
        return key == &o || contains(o.get_needs(), key);
    });
}

SynopsisLine modeLine(const CLI::App& program, const std::vector<const CLI::Option*>& options,
                      const std::vector<const CLI::Option*>& keys, const CLI::Option* key) {
    SynopsisLine line{program.get_name(), {}};
    if (key) {
        line.items.push_back(written(*key));
        for (const CLI::Option* o : options)
            if (contains(key->get_needs(), o)) line.items.push_back(written(*o));
    }
    for (const CLI::Option* o : options) {
        // What the mode needs was written bare above, and what it excludes is left out. Of the
        // rest, an option stays if it needs this mode or needs none: with modes --a and --b, an
        // option needing only --b is missing from the line of --a.
        const bool belongs = key ? (o != key && !contains(key->get_needs(), o) && !contains(key->get_excludes(), o) &&
                                    (contains(o->get_needs(), key) || !needsAMode(*o, keys)))
                                 : !needsAMode(*o, keys);
        if (belongs) line.items.push_back(item(*o, o->get_required()));
    }
    return line;
}

}  // namespace

bool isFlag(const CLI::Option& option) { return option.get_items_expected_max() == 0; }

std::string SynopsisLine::text() const {
    std::string out = call;
    for (const std::string& i : items) out += " " + i;
    return out;
}

SynopsisLine commandSynopsis(const CLI::App& command) {
    SynopsisLine line{callOf(command), {}};
    for (const CLI::Option* o : command.get_options([](const CLI::Option* o) { return !o->nonpositional(); }))
        line.items.push_back(operand(*o));
    // CLI11 keeps an option group as a subcommand without a name; each is one set of alternatives.
    const auto groups = command.get_subcommands([](const CLI::App* a) { return a->get_name().empty(); });
    // An option that needs one of the alternatives is written after it: --csv [--table X].
    const auto needsAnAlternative = [&groups](const CLI::Option& o) {
        return std::any_of(groups.begin(), groups.end(), [&o](const CLI::App* group) {
            const auto in = callOptions(*group);
            return std::any_of(in.begin(), in.end(), [&o](const CLI::Option* a) { return contains(o.get_needs(), a); });
        });
    };
    const std::vector<const CLI::Option*> options = callOptions(command);
    for (const CLI::Option* o : options)
        if (!needsAnAlternative(*o)) line.items.push_back(item(*o, o->get_required()));
    for (const CLI::App* group : groups) {
        std::string alternatives;
        for (const CLI::Option* a : callOptions(*group)) {
            alternatives += (alternatives.empty() ? "" : " | ") + written(*a);
            // Bracketed even if declared required, since it is tied to its alternative; one that
            // needs two alternatives is shown after both. With --csv, --json and a --table that
            // needs --csv, this gives --csv [--table X] | --json.
            for (const CLI::Option* o : options)
                if (contains(o->get_needs(), a)) alternatives += " " + item(*o, false);
        }
        line.items.push_back(group->get_require_option_min() > 0 ? "(" + alternatives + ")" : "[" + alternatives + "]");
    }
    return line;
}

std::vector<SynopsisLine> programSynopsis(const CLI::App& program) {
    const std::vector<const CLI::Option*> options = callOptions(program);
    const std::vector<const CLI::Option*> keys = modes(options);
    std::vector<SynopsisLine> lines{modeLine(program, options, keys, nullptr)};
    for (const CLI::Option* key : keys) lines.push_back(modeLine(program, options, keys, key));
    for (const CLI::App* command : program.get_subcommands([](const CLI::App* a) { return !a->get_name().empty(); }))
        lines.push_back(commandSynopsis(*command));
    SynopsisLine endings{program.get_name(), {}};
    // Either pointer is null when the program declares no such option; the bar goes only before a
    // second item.
    for (const CLI::Option* o : {program.get_help_ptr(), program.get_version_ptr()})
        if (o) endings.items.push_back((endings.items.empty() ? "" : "| ") + o->get_name());
    if (!endings.items.empty()) lines.push_back(endings);
    return lines;
}

}  // namespace skv
