// How a call is written, made from the command line's declarations alone, so that the help
// and the manual's SYNOPSIS cannot drift from what the program takes: operands first, then
// the options (bare when required, [in brackets] when not), then each set of alternatives
// of which one is required, as (--a X | --b Y), an option that needs one of them written
// after it.
#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace skv {

struct SynopsisLine {
    std::string call;                 // "skalventor summary"
    std::vector<std::string> items;   // "LOG.csv", "[--bin SECONDS]", ...
    std::string text() const;         // all of it on one line
};

// An option that takes no value.
bool isFlag(const CLI::Option& option);

// One command's call.
SynopsisLine commandSynopsis(const CLI::App& command);

// Every way to call the program: a line for each of its modes, one a command, and its help
// and version. A mode is a flag that other options need (as --script needs --headless):
// its line has the flag and what it needs, bare, and the options that do not exclude it;
// the line without a mode has the options that need none.
std::vector<SynopsisLine> programSynopsis(const CLI::App& program);

}  // namespace skv
