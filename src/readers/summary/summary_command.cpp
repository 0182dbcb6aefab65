// The summary command: the figures of a recording from its log.
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

#include "host/system/shown_text.h"
#include "host/system/utf8_path.h"
#include "readers/commands/command_args.h"
#include "readers/commands/commands.h"
#include "readers/commands/number_options.h"
#include "readers/summary/summary.h"

namespace skv {

namespace {

// The options write into this while the command line is parsed; summarizeLog reads it when the
// command runs.
struct SummaryCall {
    std::string log;
    std::int64_t binMs = 0;
    bool csv = false;
};

// Gives 0 when the summary is printed and 1 when a LogError stops it.
int summarizeLog(const SummaryCall& call) {
    try {
        LogReader reader{pathFromUtf8(call.log)};
        // The text is complete before any of it is printed, so a bad row late in the log leaves no
        // half summary on standard output.
        std::cout << summarizeSession(reader, call.binMs, call.csv ? SummaryPart::binTable : SummaryPart::all, call.log);
        // Asked for after the reading, once the last line has been reached.
        noteTornLine(call.log, reader.tornLine());
        return 0;
    } catch (const LogError& e) {
        std::cerr << "skalventor: " << shownText(e.what()) << "\n";
        return 1;
    }
}

std::function<int()> declareSummary(CLI::App& command) {
    // Shared because the options refer to its fields and the returned function runs after this one
    // has ended.
    auto call = std::make_shared<SummaryCall>();
    command.add_option("LOG.csv", call->log, "the session log")->required()->check(notEmpty("a file name"));
    addSecondsOption(command, "--bin", call->binMs, 1, "the width of the table's bins", "60");
    command.add_flag("--csv", call->csv, "print the table of responses per bin alone");
    return [call] { return summarizeLog(*call); };
}

}  // namespace

const LogCommandWord summaryWord{"summary", "responses, rates, inter-response times and pauses of a log",
                                 declareSummary};

}  // namespace skv
