// skalventor agree A.csv B.csv [--bin SECONDS] [--window SECONDS] [--align recording|clock] [--csv]
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>

#include "host/system/shown_text.h"
#include "host/system/utf8_path.h"
#include "recorder/session_events.h"
#include "readers/agreement/agreement_report.h"
#include "readers/commands/command_args.h"
#include "readers/commands/commands.h"

namespace skv {

namespace {

constexpr const char* agreeForm =
    "skalventor agree A.csv B.csv [--bin SECONDS] [--window SECONDS] [--align recording|clock] [--csv]";

// The logs keep milliseconds: a bin or window finer than that would say more than they do.
constexpr double maxSeconds = 1e9;

std::optional<std::int64_t> wholeMs(const std::string& text, double least) {
    const auto v = seconds(text);
    if (!v || *v < least || *v > maxSeconds) return std::nullopt;
    const double ms = *v * 1000;
    if (std::fabs(ms - std::round(ms)) > 1e-6 * std::max(1.0, ms)) return std::nullopt;
    return std::llround(ms);
}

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

}  // namespace

int agreeCommand(const std::vector<std::string>& args) {
    std::vector<std::string> logs;
    std::int64_t binMs = 10'000, windowMs = 1'000;
    Alignment alignment = Alignment::recording;
    bool csv = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--bin" || a == "--window") {
            const bool bin = a == "--bin";
            const auto ms = hasValue ? wholeMs(args[++i], bin ? 0.001 : 0) : std::nullopt;
            if (!ms)
                return usage(a + (bin ? " needs a number of seconds, 0.001 or more, to the millisecond"
                                           : " needs a number of seconds, 0 or more, to the millisecond"),
                                  agreeForm);
            (bin ? binMs : windowMs) = *ms;
        } else if (a == "--align") {
            const std::string value = hasValue ? args[++i] : "";
            if (value != "recording" && value != "clock") return usage("--align needs recording or clock", agreeForm);
            alignment = value == "clock" ? Alignment::clock : Alignment::recording;
        } else if (a == "--csv") {
            csv = true;
        } else if (a.rfind("--", 0) != 0 && logs.size() < 2) {
            logs.push_back(a);
        } else {
            return usage("unexpected '" + a + "'", agreeForm);
        }
    }
    if (logs.size() != 2) return usage("agree needs two log files", agreeForm);
    try {
        std::array<ObserverLog, 2> read = {readObserverLog(logs[0], alignment), readObserverLog(logs[1], alignment)};
        const AgreementRun run = agreementRun({logs[0], logs[1]}, std::move(read), alignment, binMs, windowMs);
        tellNotes(run);
        if (run.aligned.coveredMs <= 0) {
            std::cerr << "skalventor: " << shownText(noCommonTime(run)) << "\n";
            return 1;
        }
        if (csv) {
            std::cout << agreementCsv(run);
            for (const auto& w : agreementWarnings(run)) std::cerr << "skalventor: " << w << "\n";
        } else {
            std::cout << agreementTable(run);
        }
        std::cout << std::flush;
        return std::cout ? 0 : 1;
    } catch (const LogError& e) {
        std::cerr << "skalventor: " << shownText(e.what()) << "\n";
        return 1;
    }
}

}  // namespace skv
