// The export command: a log's events into a BIDS dataset.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <memory>

#include "host/system/shown_text.h"
#include "host/system/utf8_path.h"
#include "readers/export/bids_events.h"
#include "readers/export/bids_export.h"
#include "readers/export/bids_labels.h"
#include "readers/commands/command_args.h"
#include "readers/commands/commands.h"
#include "readers/commands/number_options.h"
#include "readers/rows/log_reader.h"

namespace skv {

namespace {

// What the options are parsed into and the command then runs on. The options keep references to
// its members, so it must outlive the parsing.
struct ExportCall {
    std::string log, dataset;
    BidsOptions options;
};

// Says what a label made of a log's words became, when it is not the words themselves.
void tellLabel(const char* what, const std::string& label, const char* of, const std::string& words) {
    // The subject "rat7" gives the same label and no note; "rat 7" gives one that names "rat7". An
    // empty label has nothing to tell.
    if (!label.empty() && label != words)
        std::cerr << "skalventor: note: the " << what << " label is '" << label << "' (from the " << of << " '"
                  << shownText(words) << "')\n";
}

// Returns the exit code: 0 with the written files on standard output, 1 with a message. Notes and
// errors go to standard error, so the output holds paths alone.
int exportLog(ExportCall& call) {
    BidsOptions& o = call.options;
    o.version = SKALVENTOR_VERSION;
    o.dataset = pathFromUtf8(call.dataset);
    const std::string& log = call.log;
    try {
        LogReader reader{pathFromUtf8(log)};
        const StartSettings& settings = reader.settings();
        // A field the start row lacks becomes an empty text, which the scans table shows as n/a.
        const BidsRecording recording{reader.start().time, settings.observer, settings.note,
                                      startField(reader.start(), "minutes").value_or(""),
                                      startField(reader.start(), "y_step").value_or("")};
        const BidsLabels labels = bidsLabels(settings.subject, settings.observer, o);
        // Only a label made from the log is told; one given as an option is known to the user.
        if (o.participant.empty()) tellLabel("participant", labels.participant, "subject", settings.subject);
        if (o.acquisition.empty()) tellLabel("acquisition", labels.acquisition, "observer", settings.observer);
        Timeline timeline(reader);
        // Set by the callback while exportBids writes the events, so it means something only after
        // that call has returned.
        std::optional<Pause> open;
        // The events go to the sink as they are made, so the table need not be held in memory as
        // one text.
        const auto files = exportBids([&](const ByteSink& sink) { open = writeBidsEvents(timeline, sink); },
                                      settings.subject, recording, o);
        noteTornLine(log, reader.tornLine());
        if (open)
            std::cerr << "skalventor: " << shownText(log) << ": note: its last pause lasts "
                      << pauseLengthText(open->lengthMs, true) << "\n";
        // Printed only once the export has returned, so a failed one lists no files.
        for (const auto& file : files) std::cout << shownText(utf8Name(file)) << "\n";
        return 0;
    } catch (const std::runtime_error& e) {  // a bad log, or one that cannot give what was asked
        // BidsError is a runtime_error, and so are the filesystem library's errors; all end as one
        // line and exit code 1.
        std::cerr << "skalventor: " << shownText(e.what()) << "\n";
        return 1;
    }
}

// A CLI11 validator returns an empty text to accept a value and otherwise the message to show. The
// label is taken without its BIDS prefix: "sub-01" is refused for its hyphen, "01" passes.
CLI::Validator bidsLabel() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (isBidsLabel(text)) return {};
            return "'" + text + "' is not a label of ASCII letters and digits only (as BIDS names are made of them)";
        },
        "", "BIDS label");
}

// Text for a cell of a table or a JSON string: something, and no tabs, line ends or other
// control characters.
CLI::Validator cellText() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // The cast matters for UTF-8: where char is signed, 0xC3 is -61 and would count as a
            // control character.
            const bool control = std::any_of(text.begin(), text.end(), [](char c) {
                return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
            });
            // "n/a" is refused because the tables write it for a value not known.
            if (!text.empty() && text != "n/a" && !control) return {};
            return "'" + shownText(text) + "' is not a name (one that is not empty or n/a, without tabs or line ends)";
        },
        "", "name");
}

// Declares the options and returns the action to run after parsing. The call is shared: the
// options write into it through references, and the returned function holds it, so it lives on
// when this function has returned.
std::function<int()> declareExport(CLI::App& command) {
    auto call = std::make_shared<ExportCall>();
    BidsOptions& o = call->options;
    command.add_option("LOG.csv", call->log, "the session log")->required()->check(notEmpty("a file name"));
    command.add_option("--bids", call->dataset, "the dataset's folder (made when missing)")
        ->type_name("DIR")
        ->required()
        ->check(notEmpty("the dataset's folder"));
    command.add_option("--participant", o.participant, "the participant's label (by default from the log's subject)")
        ->type_name("LABEL")
        ->check(bidsLabel());
    command.add_option("--task", o.task, "the task's name")->type_name("NAME")->check(bidsLabel())->default_str(o.task);
    command.add_option("--session", o.session, "the session's label, added to the names")
        ->type_name("LABEL")
        ->check(bidsLabel());
    command.add_option("--acq", o.acquisition, "the acquisition's label (by default from the log's observer)")
        ->type_name("LABEL")
        ->check(bidsLabel());
    // Set through a function because `run` is an optional: it stays empty unless the option is
    // given, which no number could say.
    command
        .add_option_function<long>(
            "--run", [call](const long& run) { call->options.run = run; },
            "the run's number, added to the names; a run already there is never overwritten")
        ->type_name("N")
        ->check(wholeNumber(1, 1'000'000));
    command.add_option("--species", o.fields.species, "the participant's species, in participants.tsv")
        ->type_name("NAME")
        ->check(cellText());
    command.add_option("--strain", o.fields.strain, "the participant's strain, in participants.tsv")
        ->type_name("NAME")
        ->check(cellText());
    addChoice(command, "--sex", o.fields.sex, {"male", "female", "other"}, "the participant's sex, in participants.tsv");
    command.add_option("--age", o.fields.age, "the participant's age, in --age-unit, in participants.tsv")
        ->type_name("N")
        ->check(plainNumber());
    // The default shown in the help is read from the field itself, so the two cannot drift apart.
    addChoice(command, "--age-unit", o.fields.ageUnit, {"year", "month", "week", "day"}, "the unit of --age")
        ->default_str(o.fields.ageUnit);
    // One value for each --author and no extra ones, or the option would swallow the log's name
    // after it. TakeAll gathers the repeats: --author A --author B LOG.csv gives two authors and
    // the log.
    command.add_option("--author", o.authors, "an author of the dataset, in its description (once for each)")
        ->type_name("NAME")
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->check(cellText());
    // Holds its own copy of the shared pointer, and reads the options only when it is called.
    return [call] { return exportLog(*call); };
}

}  // namespace

const LogCommandWord exportWord{"export", "a log's events into a BIDS dataset (behavioural data), never overwriting a run",
                                declareExport};

}  // namespace skv
