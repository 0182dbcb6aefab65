#include "readers/commands/commands.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>

#include "host/system/shown_text.h"
#include "host/system/utf8_path.h"
#include "readers/commands/command_args.h"
#include "readers/rows/counted.h"
#include "readers/replay/replay.h"
#include "readers/summary/summary.h"

namespace skv {

namespace {

constexpr const char* replayForm = "skalventor replay LOG.csv [--until SECONDS] (--skv FILE | --png FILE)";
constexpr const char* summaryForm = "skalventor summary LOG.csv [--bin SECONDS] [--csv]";

}  // namespace

int replayCommand(const std::vector<std::string>& args) {
    std::optional<std::string> log, skv, png;
    std::optional<double> until;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--until") {
            if (!hasValue || !(until = seconds(args[++i]))) return usage("--until needs a recording time in seconds", replayForm);
        } else if (a == "--skv" || a == "--png") {
            if (!hasValue) return usage(a + " needs a file name", replayForm);
            (a == "--skv" ? skv : png) = args[++i];
        } else if (!log && a.rfind("--", 0) != 0) {
            log = a;
        } else {
            return usage("unexpected '" + a + "'", replayForm);
        }
    }
    if (!log) return usage("replay needs a log file", replayForm);
    if (skv && png) return usage("--skv and --png exclude each other: one picture a replay", replayForm);
    if (!skv && !png) return usage("replay needs one of --skv FILE or --png FILE", replayForm);
    try {
        LogReader reader{pathFromUtf8(*log)};
        ReplayOutput output;
        if (skv) output.skv = pathFromUtf8(*skv);
        if (png) output.png = pathFromUtf8(*png);
        const ReplayResult result = replaySession(reader, until, output);
        noteTornLine(*log, reader.tornLine());
        if (result.untilClamped)
            std::cerr << "skalventor: " << shownText(*log) << ": --until lies past "
                      << (result.sessionOver ? "the end of the fixed-length session" : "the last event")
                      << "; the chart is drawn as it stood at " << result.until << " s\n";
        if (!result.writeFailure.empty()) {
            std::cerr << "skalventor: cannot write " << shownText(skv ? *skv : *png) << ": " << result.writeFailure << "\n";
            return 1;
        }
        if (result.penMismatches > 0) {
            std::cerr << "skalventor: " << shownText(*log) << ": the replay cannot match its log at "
                      << counted(result.penMismatches, "event", "events") << " (" << shownText(result.firstMismatch)
                      << "); the chart written is not the one recorded\n";
            return replayMismatchStatus;
        }
        return 0;
    } catch (const LogError& e) {
        std::cerr << "skalventor: " << shownText((std::string(e.what()).rfind(*log, 0) == 0 ? "" : *log + ": ") + e.what())
                  << "\n";
        return 1;
    }
}

int summaryCommand(const std::vector<std::string>& args) {
    std::optional<std::string> log;
    long long binMs = 60'000;
    SummaryPart part = SummaryPart::all;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--bin") {
            std::optional<double> v;
            if (i + 1 >= args.size() || !(v = seconds(args[++i])) || *v < 0.001)
                return usage("--bin needs a number of seconds (0.001 or more)", summaryForm);
            // A bin longer than any recording is one bin, however long.
            binMs = std::llround(std::min(*v * 1000, 1e15));
        } else if (a == "--csv") {
            part = SummaryPart::binTable;
        } else if (!log && a.rfind("--", 0) != 0) {
            log = a;
        } else {
            return usage("unexpected '" + a + "'", summaryForm);
        }
    }
    if (!log) return usage("summary needs a log file", summaryForm);
    try {
        LogReader reader{pathFromUtf8(*log)};
        std::cout << summarizeSession(reader, binMs, part, *log);
        noteTornLine(*log, reader.tornLine());
        return 0;
    } catch (const LogError& e) {
        std::cerr << "skalventor: " << shownText(e.what()) << "\n";
        return 1;
    }
}

LogCommand logCommandNamed(std::string_view name) {
    if (name == "replay") return replayCommand;
    if (name == "summary") return summaryCommand;
    if (name == "plot") return plotCommand;
    if (name == "export") return exportCommand;
    if (name == "agree") return agreeCommand;
    return nullptr;
}

}  // namespace skv
