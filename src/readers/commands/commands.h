// The commands that work on session logs, each declared in its own concern's folder
// (replay/, summary/, agreement/, figure/, study/, export/) and listed once. A new command is a
// file that gives its LogCommandWord, and its name below and in logCommandWords().
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace CLI {
class App;
}  // namespace CLI

namespace skv {

// Each returns the process's status: 0 done, 1 a bad log or an output that could not be
// written (or, for plot and export, a log that cannot give what was asked), 2 a call it
// cannot take (and plot in a build without figures), and for replay 3 when the chart drawn
// again does not follow its log (the picture is written, but it is not the one recorded).
constexpr int replayMismatchStatus = 3;
// study: the study was written, but a log was left out or two logs of one subject and
// observer overlap.
constexpr int studyIncompleteStatus = 4;

struct LogCommandWord {
    const char* name;
    const char* description;
    // Declares the command's operands and options on `command`; what it gives runs the
    // command once the words are read, and returns its status.
    std::function<int()> (*declare)(CLI::App& command);
};

// Each in its command's file.
extern const LogCommandWord replayWord, summaryWord, plotWord, exportWord, agreeWord, studyWord;

// In the order the help lists them.
std::span<const LogCommandWord> logCommandWords();

// The log commands on a command line: declared on it, and run once its words are read.
class LogCommands {
public:
    explicit LogCommands(CLI::App& line);
    // The status of the command the words named, once what it printed is written; nothing
    // when they named none.
    std::optional<int> runNamed() const;

private:
    std::vector<std::pair<const CLI::App*, std::function<int()>>> commands_;
};

// `skalventor NAME ARGS...` for a log command.
int logCommand(const std::string& name, const std::vector<std::string>& args);
inline int replayCommand(const std::vector<std::string>& args) { return logCommand("replay", args); }
inline int summaryCommand(const std::vector<std::string>& args) { return logCommand("summary", args); }
inline int plotCommand(const std::vector<std::string>& args) { return logCommand("plot", args); }
inline int exportCommand(const std::vector<std::string>& args) { return logCommand("export", args); }
inline int agreeCommand(const std::vector<std::string>& args) { return logCommand("agree", args); }
inline int studyCommand(const std::vector<std::string>& args) { return logCommand("study", args); }

}  // namespace skv
