// The agree command: inter-observer agreement of two logs of one session.
#include <CLI/CLI.hpp>

#include <array>
#include <filesystem>
#include <iostream>
#include <memory>

#include "host/system/shown_text.h"
#include "host/system/utf8_path.h"
#include "recorder/session_events.h"
#include "readers/agreement/agreement_report.h"
#include "readers/commands/command_args.h"
#include "readers/commands/commands.h"
#include "readers/commands/number_options.h"

namespace skv {

namespace {

struct AgreeCall {
    std::string a, b;
    std::int64_t binMs = 0, windowMs = 0;
    std::string alignment;
    bool csv = false;
};

ObserverLog readObserverLog(const std::string& name, Alignment alignment) {
    LogReader reader{pathFromUtf8(name)};
    ObserverLog log = observerLog(reader, alignment);
    noteTornLine(name, reader.tornLine());
    return log;
}


bool sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(pathFromUtf8(a), pathFromUtf8(b), error);
}

// The notes that do not stop the comparison.
void tellNotes(const AgreementRun& run) {
    if (sameFile(run.names[0], run.names[1]))
        std::cerr << "skalventor: note: " << shownText(run.names[0]) << " is compared with itself\n";
    const ObserverLog &a = run.logs[0], &b = run.logs[1];
    if (a.sweepMinutes != b.sweepMinutes || a.yStep != b.yStep)
        std::cerr << "skalventor: note: the logs were recorded with different sweep settings (minutes "
                  << numberText(a.sweepMinutes) << " and " << numberText(b.sweepMinutes) << ", Y step " << a.yStep
                  << " and " << b.yStep << "); agreement does not depend on them\n";
}

std::string noCommonTime(const AgreementRun& run) {
    if (run.alignment == Alignment::recording)
        return "no recording time in common: " + run.names[0] + " recorded " + secondsText(run.logs[0].endRecordingMs) +
               " s, " + run.names[1] + " " + secondsText(run.logs[1].endRecordingMs) + " s";
    return "the logs do not overlap in time: " + run.names[0] + " and " + run.names[1] +
           " were never recording at the same time by the wall clock";
}

int compareLogs(const AgreeCall& call) {
    const std::array<std::string, 2> logs = {call.a, call.b};
    const Alignment alignment = call.alignment == "clock" ? Alignment::clock : Alignment::recording;
    try {
        std::array<ObserverLog, 2> read = {readObserverLog(logs[0], alignment), readObserverLog(logs[1], alignment)};
        const AgreementRun run = agreementRun(logs, std::move(read), alignment, call.binMs, call.windowMs);
        tellNotes(run);
        if (run.aligned.coveredMs <= 0) {
            std::cerr << "skalventor: " << shownText(noCommonTime(run)) << "\n";
            return 1;
        }
        if (call.csv) {
            std::cout << agreementCsv(run);
            for (const auto& w : agreementWarnings(run)) std::cerr << "skalventor: " << w << "\n";
        } else {
            std::cout << agreementTable(run);
        }
        return 0;
    } catch (const LogError& e) {
        std::cerr << "skalventor: " << shownText(e.what()) << "\n";
        return 1;
    }
}

std::function<int()> declareAgree(CLI::App& command) {
    auto call = std::make_shared<AgreeCall>();
    command.add_option("A.csv", call->a, "one observer's log")->required()->check(notEmpty("a file name"));
    command.add_option("B.csv", call->b, "the other's log of the same session")->required()->check(notEmpty("a file name"));
    addSecondsOption(command, "--bin", call->binMs, 1, "the width of the bins the interval measures score", "10");
    addSecondsOption(command, "--window", call->windowMs, 0, "the time-window's tolerance", "1");
    command
        .add_option("--align", call->alignment,
                    "put the logs on one axis by their recording time (pauses excluded) or by the wall clock "
                    "while both were recording")
        ->type_name("recording|clock")
        ->check(CLI::IsMember({"recording", "clock"}).description(""))
        ->default_val("recording");
    command.add_flag("--csv", call->csv, "print curve,measure,value rows (the warnings go to standard error)");
    return [call] { return compareLogs(*call); };
}

}  // namespace

const LogCommandWord agreeWord{"agree", "inter-observer agreement of two logs of one session", declareAgree};

}  // namespace skv
