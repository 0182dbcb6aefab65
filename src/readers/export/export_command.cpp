// The export command: a log's events into a BIDS dataset.
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

#include "host/system/shown_text.h"
#include "host/system/utf8_path.h"
#include "readers/export/bids_events.h"
#include "readers/export/bids_export.h"
#include "readers/commands/command_args.h"
#include "readers/commands/commands.h"
#include "readers/commands/number_options.h"
#include "readers/rows/log_reader.h"

namespace skv {

namespace {

struct ExportCall {
    std::string log, dataset;
    BidsOptions options;
};

int exportLog(ExportCall& call) {
    BidsOptions& o = call.options;
    o.version = SKALVENTOR_VERSION;
    o.dataset = pathFromUtf8(call.dataset);
    const std::string& log = call.log;
    try {
        LogReader reader{pathFromUtf8(log)};
        Timeline timeline(reader);
        std::optional<Pause> open;
        const auto files = exportBids([&](const ByteSink& sink) { open = writeBidsEvents(timeline, sink); },
                                      reader.settings().subject, o);
        noteTornLine(log, reader.tornLine());
        if (open)
            std::cerr << "skalventor: " << shownText(log) << ": note: its last pause lasts "
                      << pauseLengthText(open->lengthMs, true) << "\n";
        for (const auto& file : files) std::cout << shownText(utf8Name(file)) << "\n";
        return 0;
    } catch (const std::runtime_error& e) {  // a bad log, or one that cannot give what was asked
        std::cerr << "skalventor: " << shownText(e.what()) << "\n";
        return 1;
    }
}

CLI::Validator bidsLabel() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (isBidsLabel(text)) return {};
            return "'" + text + "' is not a label of letters and digits only (as BIDS names are made of them)";
        },
        "", "BIDS label");
}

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
    command
        .add_option_function<long>(
            "--run", [call](const long& run) { call->options.run = run; },
            "the run's number, added to the names; a run already there is never overwritten")
        ->type_name("N")
        ->check(wholeNumber(1, 1'000'000));
    return [call] { return exportLog(*call); };
}

}  // namespace

const LogCommandWord exportWord{"export", "a log's events into a BIDS dataset (behavioural data), never overwriting a run",
                                declareExport};

}  // namespace skv
