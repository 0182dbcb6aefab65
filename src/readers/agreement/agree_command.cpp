// skalventor agree A.csv B.csv [--bin SECONDS] [--window SECONDS] [--align recording|clock]
//                  [--bins | --csv [--table measures|unmatched|bins]]
#include <array>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>

#include "host/system/shown_text.h"
#include "host/system/utf8_path.h"
#include "readers/agreement/agreement_csv.h"
#include "readers/agreement/agreement_notes.h"
#include "readers/agreement/agreement_report.h"
#include "readers/commands/command_args.h"
#include "readers/commands/commands.h"

namespace skv {

namespace {

constexpr const char* agreeForm =
    "skalventor agree A.csv B.csv [--bin SECONDS] [--window SECONDS] [--align recording|clock] [--bins]\n"
    "       skalventor agree A.csv B.csv [--bin SECONDS] [--window SECONDS] [--align recording|clock] --csv\n"
    "                        [--table measures|unmatched|bins]";

// The logs keep milliseconds: a bin or window finer than that would say more than they do.
constexpr double maxSeconds = 1e9;

std::optional<std::int64_t> wholeMs(const std::string& text, double least) {
    const auto v = seconds(text);
    if (!v || *v < least || *v > maxSeconds) return std::nullopt;
    const double ms = *v * 1000;
    if (std::fabs(ms - std::round(ms)) > 1e-6 * std::max(1.0, ms)) return std::nullopt;
    return std::llround(ms);
}

ObserverLog readObserverLog(const std::string& name) {
    LogReader reader{pathFromUtf8(name)};
    ObserverLog log = observerLog(reader);
    noteTornLine(name, reader.tornLine());
    return log;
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
    bool csv = false, bins = false;
    std::optional<AgreementTable> table;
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
        } else if (a == "--bins") {
            bins = true;
        } else if (a == "--table") {
            if (!hasValue || !(table = agreementTableNamed(args[++i])))
                return usage("--table needs measures, unmatched or bins", agreeForm);
        } else if (a.rfind("--", 0) != 0 && logs.size() < 2) {
            logs.push_back(a);
        } else {
            return usage("unexpected '" + a + "'", agreeForm);
        }
    }
    if (logs.size() != 2) return usage("agree needs two log files", agreeForm);
    if (table && !csv) return usage("--table chooses the table of --csv", agreeForm);
    if (bins && csv) return usage("with --csv, --table bins gives the counts per bin", agreeForm);
    try {
        std::array<ObserverLog, 2> read = {readObserverLog(logs[0]), readObserverLog(logs[1])};
        const AgreementRun run = agreementRun({logs[0], logs[1]}, std::move(read), alignment, binMs, windowMs);
        if (run.aligned.coveredMs <= 0) {
            for (const auto& note : agreementNotes(run)) std::cerr << "skalventor: note: " << note << "\n";
            std::cerr << "skalventor: " << shownText(noCommonTime(run)) << "\n";
            return 1;
        }
        if (csv) {
            // The table alone on standard output; what a reader must know beside it goes to
            // standard error.
            for (const auto& note : agreementNotes(run)) std::cerr << "skalventor: note: " << note << "\n";
            writeAgreementCsv(std::cout, run, table.value_or(AgreementTable::measures));
            for (const auto& w : agreementWarnings(run)) std::cerr << "skalventor: " << w << "\n";
        } else {
            writeAgreementTable(std::cout, run, bins);
        }
        std::cout << std::flush;
        return std::cout ? 0 : 1;
    } catch (const LogError& e) {
        std::cerr << "skalventor: " << shownText(e.what()) << "\n";
        return 1;
    }
}

}  // namespace skv
