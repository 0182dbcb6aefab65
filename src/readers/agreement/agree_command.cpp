// The agree command: inter-observer agreement of two logs of one session.
#include <CLI/CLI.hpp>

#include <array>
#include <atomic>
#include <future>
#include <iostream>
#include <memory>

#include "host/system/shown_text.h"
#include "host/system/utf8_path.h"
#include "readers/agreement/agreement_csv.h"
#include "readers/agreement/agreement_notes.h"
#include "readers/agreement/agreement_report.h"
#include "readers/timeline/decimal_text.h"
#include "readers/commands/command_args.h"
#include "readers/commands/commands.h"
#include "readers/commands/number_options.h"

namespace skv {

namespace {

// The option values of one call. The two widths are in milliseconds though the options are given
// in seconds; alignment and table stay words until compareLogs turns them into enum values.
struct AgreeCall {
    std::string a, b;
    std::int64_t binMs = 0, windowMs = 0;
    std::string alignment, table;
    bool csv = false, bins = false;
};

struct ReadLog {
    ObserverLog log;
    std::string tornLine;
};

// The torn line is asked for after observerLog has drawn the rows through the reader; asked for
// sooner, it would be taken before they were read.
ReadLog readObserverLog(const std::string& name, const std::atomic<bool>* stop) {
    LogReader reader{pathFromUtf8(name)};
    ObserverLog log = observerLog(reader, stop);
    return {std::move(log), reader.tornLine()};
}

// The two logs, read at the same time on two threads, and told of as if one after the
// other: the first log's error, else its note of a torn line, before anything of the second.
std::array<ObserverLog, 2> readBoth(const std::array<std::string, 2>& names) {
    // Declared before the future so that it is destroyed after it: the second thread uses its
    // address until the future's destructor has waited for that thread.
    std::atomic<bool> stop{false};
    // The future waits for its thread when it goes, on every way out of here.
    std::future<ReadLog> second = std::async(std::launch::async, readObserverLog, names[1], &stop);
    ReadLog first;
    try {
        first = readObserverLog(names[0], nullptr);
    } catch (...) {
        stop = true;  // the second log's figures and errors would go unsaid
        // Leaving destroys the future, which waits for the second thread; with the flag set, that
        // thread stops at its next row instead of reading a long log to its end.
        throw;
    }
    noteTornLine(names[0], first.tornLine);
    // An exception of the second thread is rethrown by get(), so it surfaces here, after the first
    // log's note is out.
    ReadLog other = second.get();
    noteTornLine(names[1], other.tornLine);
    return {std::move(first.log), std::move(other.log)};
}

// By recording time the covered time is the shorter of the two recordings, so it is zero when one
// of them recorded nothing; giving both lengths shows which.
std::string noCommonTime(const AgreementRun& run) {
    if (run.alignment == Alignment::recording)
        return "no recording time in common: " + run.names[0] + " recorded " + secondsText(run.logs[0].endRecordingMs) +
               " s, " + run.names[1] + " " + secondsText(run.logs[1].endRecordingMs) + " s";
    return "the logs do not overlap in time: " + run.names[0] + " and " + run.names[1] +
           " were never recording at the same time by the wall clock";
}

// Gives the command's exit code: 0 once a report or table is written, 1 when the logs share no
// time or one cannot be read. Only LogError is caught here, from either thread; other exceptions
// go on to the caller.
int compareLogs(const AgreeCall& call) {
    const std::array<std::string, 2> logs = {call.a, call.b};
    const Alignment alignment = call.alignment == "clock" ? Alignment::clock : Alignment::recording;
    try {
        std::array<ObserverLog, 2> read = readBoth(logs);
        const AgreementRun run = agreementRun(logs, std::move(read), alignment, call.binMs, call.windowMs);
        // Without covered time there are no bins to score, so this ends before either output. The
        // notes still come first, as they may explain the mismatch.
        if (run.aligned.coveredMs <= 0) {
            for (const auto& note : agreementNotes(run)) std::cerr << "skalventor: note: " << note << "\n";
            std::cerr << "skalventor: " << shownText(noCommonTime(run)) << "\n";
            return 1;
        }
        if (call.csv) {
            // The table alone on standard output; what a reader must know beside it goes to
            // standard error.
            for (const auto& note : agreementNotes(run)) std::cerr << "skalventor: note: " << note << "\n";
            // The dereference relies on --table offering just the names agreementTableNamed knows;
            // a name added to the option alone would give an empty optional here.
            writeAgreementCsv(std::cout, run, *agreementTableNamed(call.table));
            for (const auto& w : agreementWarnings(run)) std::cerr << "skalventor: " << w << "\n";
        } else {
            writeAgreementTable(std::cout, run, call.bins);
        }
        return 0;
    } catch (const LogError& e) {
        std::cerr << "skalventor: " << shownText(e.what()) << "\n";
        return 1;
    }
}

std::function<int()> declareAgree(CLI::App& command) {
    // CLI11 keeps references to these variables and fills them while parsing, after this function
    // has returned. The returned lambda shares ownership, so it must be kept until the parse is
    // done.
    auto call = std::make_shared<AgreeCall>();
    command.add_option("A.csv", call->a, "one observer's log")->required()->check(notEmpty("a file name"));
    command.add_option("B.csv", call->b, "the other's log of the same session")->required()->check(notEmpty("a file name"));
    addSecondsOption(command, "--bin", call->binMs, 1, "the width of the bins the interval measures score", "10");
    addSecondsOption(command, "--window", call->windowMs, 0, "the time-window's tolerance", "1");
    addChoice(command, "--align", call->alignment, {"recording", "clock"},
              "put the logs on one axis by their recording time (pauses excluded) or by the wall clock while both "
              "were recording")
        ->default_val("recording");
    CLI::Option_group* output = command.add_option_group("Output, at most one of");
    CLI::Option* bins = output->add_flag("--bins", call->bins, "add the counts per bin, side by side, to the report");
    CLI::Option* csv = output->add_flag(
        "--csv", call->csv, "print one table, chosen by --table (the notes and warnings go to standard error)");
    // compareLogs looks at bins only when csv is off, so without this exclusion --bins would be
    // dropped silently beside --csv.
    bins->excludes(csv);
    // A default does not count as giving the option, so a plain call passes `needs`, and only a
    // --table typed without --csv is refused.
    addChoice(command, "--table", call->table, {"measures", "unmatched", "bins"},
              "the table of --csv: the measures with the lag, the responses left unmatched, or the counts per bin")
        ->needs(csv)
        ->default_val("measures");
    return [call] { return compareLogs(*call); };
}

}  // namespace

const LogCommandWord agreeWord{"agree", "inter-observer agreement of two logs of one session", declareAgree};

}  // namespace skv
