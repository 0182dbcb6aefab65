/*
 * Reads the words of the replay and summary commands, runs them on a log and turns the outcome
 * into a return code. Words are checked in full before the log is opened, so a usage error leaves
 * the files alone. Messages go to standard error, and a LogError thrown while working ends the
 * command with 1.
 */
#include "session/commands.h"

#include <iostream>
#include <optional>

#include "host/system/utf8_path.h"
#include "session/command_args.h"
#include "session/replay.h"
#include "session/summary.h"

namespace skv {

namespace {

// A cut-short last line is only a notice and does not change the return code.
void tellTornLine(const LogReader& reader, const std::string& log) {
    if (!reader.tornLine().empty()) std::cerr << "skalventor: " << log << ": " << reader.tornLine() << "\n";
}

constexpr const char* replayForm = "skalventor replay LOG.csv [--until SECONDS] (--skv FILE | --png FILE)";
constexpr const char* summaryForm = "skalventor summary LOG.csv [--bin SECONDS]";

}  // namespace

int replayCommand(const std::vector<std::string>& args) {
    std::optional<std::string> log, skv, png;
    std::optional<double> until;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--until") {
            // The test asks whether a number was read, not whether it is nonzero, so "--until 0"
            // is accepted.
            if (!hasValue || !(until = secondsArg(args[++i]))) return usageError("--until needs a recording time in seconds", replayForm);
        } else if (a == "--skv" || a == "--png") {
            if (!hasValue) return usageError(a + " needs a file name", replayForm);
            (a == "--skv" ? skv : png) = args[++i];
        } else if (!log && a.rfind("--", 0) != 0) {
            // The first word without leading "--" is the log; a second one, or an unknown option,
            // is refused below.
            log = a;
        } else {
            return usageError("unexpected '" + a + "'", replayForm);
        }
    }
    if (!log) return usageError("replay needs a log file", replayForm);
    // True when both are given or neither, so exactly one output remains.
    if (!skv == !png) return usageError("replay needs one of --skv FILE or --png FILE", replayForm);
    try {
        LogReader reader{pathFromUtf8(*log)};
        ReplayOutput output;
        if (skv) output.skv = pathFromUtf8(*skv);
        if (png) output.png = pathFromUtf8(*png);
        const ReplayResult result = replaySession(reader, until, output);
        tellTornLine(reader, *log);
        if (result.untilClamped)
            std::cerr << "skalventor: " << *log << ": --until lies past the last event; the chart is drawn as it stood at "
                      << result.until << " s\n";
        // Comes before the mismatch test, whose message speaks of a chart that has been written.
        if (!result.writeFailure.empty()) {
            std::cerr << "skalventor: cannot write " << (skv ? *skv : *png) << ": " << result.writeFailure << "\n";
            return 1;
        }
        if (result.penMismatches > 0) {
            std::cerr << "skalventor: " << *log << ": the replay cannot match its log at " << result.penMismatches
                      << " events (" << result.firstMismatch << "); the chart written is not the one recorded\n";
            return replayMismatchStatus;
        }
        return 0;
    } catch (const LogError& e) {
        // The log's name is put in front only when the message does not begin with it already.
        std::cerr << "skalventor: " << (std::string(e.what()).rfind(*log, 0) == 0 ? "" : *log + ": ") << e.what() << "\n";
        return 1;
    }
}

int summaryCommand(const std::vector<std::string>& args) {
    std::optional<std::string> log;
    // Seconds per bin when --bin is not given.
    double bin = 60;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--bin") {
            std::optional<double> v;
            // The order matters: the value must exist before it is read, and be a number before it
            // is compared.
            if (i + 1 >= args.size() || !(v = secondsArg(args[++i])) || *v < 0.001)
                return usageError("--bin needs a number of seconds (0.001 or more)", summaryForm);
            bin = *v;
        } else if (!log && a.rfind("--", 0) != 0) {
            log = a;
        } else {
            return usageError("unexpected '" + a + "'", summaryForm);
        }
    }
    if (!log) return usageError("summary needs a log file", summaryForm);
    try {
        LogReader reader{pathFromUtf8(*log)};
        std::cout << summarizeSession(reader, bin);
        // On standard error, so that redirected output holds the summary alone.
        tellTornLine(reader, *log);
        return 0;
    } catch (const LogError& e) {
        std::cerr << "skalventor: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace skv
