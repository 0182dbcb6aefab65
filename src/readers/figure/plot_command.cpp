// The plot command: a figure of one or more logs, one panel each.
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

#include "host/system/shown_text.h"
#include "host/system/staged_file.h"
#include "host/system/utf8_path.h"
#include "readers/commands/command_args.h"
#include "readers/commands/command_line.h"
#include "readers/commands/commands.h"
#include "readers/commands/number_options.h"
#include "readers/figure/figure_model.h"
#include "readers/figure/figure_options_line.h"
#include "readers/figure/figure_render.h"
#include "readers/figure/plot_options.h"

namespace skv {

namespace {

// The declared options write into this while the command line is parsed and plotLogs reads it
// afterwards, so it must stay at one address from declarePlot until the command has run.
struct PlotCall {
    std::vector<std::string> logs;
    std::string out, caption;
    FigureLookWords look;
    std::int64_t fromMs = 0, toMs = 0;
    // Whether a time was given is read from the option's count, since a value of 0 cannot tell a
    // typed 0 from none.
    const CLI::Option *from = nullptr, *to = nullptr;
    FigureOptions options;
};

int plotLogs(PlotCall& call) {
    if (!figuresInThisBuild()) {
        std::cerr << "skalventor: plot is not in this build (it was built without cairo and pango)\n";
        return usageErrorStatus;
    }
    FigureOptions& o = call.options;
    o.version = SKALVENTOR_VERSION;
    // The times are held in whole milliseconds and handed on in seconds, so 1500 becomes 1.5; an
    // option not given leaves its field as it was.
    if (call.from->count() > 0) o.fromS = static_cast<double>(call.fromMs) / 1000;
    if (call.to->count() > 0) o.toS = static_cast<double>(call.toMs) / 1000;
    applyFigureLook(call.look, o);
    // Dereferenced without a test: each word declarePlot lists for --caption must be one that
    // captionKindNamed knows.
    o.caption = *captionKindNamed(call.caption);
    const std::vector<std::string>& logs = call.logs;
    const FigureFormat format = *figureFormatFor(pathFromUtf8(call.out));
    try {
        std::vector<FigureSession> sessions;
        std::vector<double> ends;
        // Sessions and ends grow together in the order of the logs, so one index means the same
        // log in all three.
        for (const std::string& log : logs) {
            LogReader reader{pathFromUtf8(log)};
            sessions.push_back(figureSession(reader));
            noteTornLine(log, reader.tornLine());
            ends.push_back(sessions.back().endS);
        }
        const std::vector<TimeWindow> windows = panelWindows(ends, o, logs);
        // The whole figure is made in memory before the output is touched, so an exception while
        // reading or drawing leaves a file already there as it was.
        const std::string bytes = renderFigure(sessions, windows, o, format);
        if (auto failure = writeWholeFile(pathFromUtf8(call.out), bytes, OnExisting::replace)) {
            std::cerr << "skalventor: cannot write " << shownText(call.out) << ": " << *failure << "\n";
            return 1;
        }
        return 0;
    } catch (const std::runtime_error& e) {  // a bad log, or one that cannot give what was asked
        std::cerr << "skalventor: " << shownText(e.what()) << "\n";
        return 1;
    }
}

std::function<int()> declarePlot(CLI::App& command) {
    auto call = std::make_shared<PlotCall>();
    command.add_option("LOG.csv", call->logs, "the session logs, one panel each")->required()->check(notEmpty("a file name"));
    addFigureFileOption(command, call->out);
    call->from = addSecondsOption(command, "--from", call->fromMs, 0, "the recording time the panels start at");
    call->to = addSecondsOption(command, "--to", call->toMs, 1, "the recording time the panels end at");
    command
        .add_option_function<long>(
            "--reset", [call](const long& n) { call->options.reset = n; },
            "the pen drops to the baseline after every N responses")
        ->type_name("N")
        ->check(wholeNumber(1, 1'000'000'000));
    addFigureLookOptions(command, call->options, call->look, "160x90");
    addChoice(command, "--caption", call->caption, {"full", "short", "none"},
              "what a panel's caption tells of its log: the start row's details, the subject and the start alone, "
              "or nothing")
        ->default_val("full");
    // This runs once the options are parsed, when both times are known. Equal times are refused
    // too. With --from 10 alone, toMs is still 0, and without the counts 10000 >= 0 would refuse
    // it.
    command.parse_complete_callback([call] {
        if (call->from->count() > 0 && call->to->count() > 0 && call->fromMs >= call->toMs)
            throw CLI::ValidationError("--from", "must be before --to");
    });
    // The returned function shares ownership of the call, as do the callbacks above, so it
    // outlives declarePlot.
    return [call] { return plotLogs(*call); };
}

}  // namespace

const LogCommandWord plotWord{"plot", "the cumulative record of logs as a figure for print, one panel a log", declarePlot};

}  // namespace skv
