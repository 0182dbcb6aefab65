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
#include "readers/figure/figure_render.h"
#include "readers/figure/plot_options.h"

namespace skv {

namespace {

struct PlotCall {
    std::vector<std::string> logs, labels;
    std::string out, size, caption;
    std::int64_t fromMs = 0, toMs = 0;
    const CLI::Option *from = nullptr, *to = nullptr;
    FigureOptions options;
};

// A check of an option's text by one of plot's own readings of it.
CLI::Validator readBy(bool (*reads)(const std::string&, FigureOptions&), const std::string& rule) {
    return CLI::Validator(
        [reads, rule](std::string& text) -> std::string {
            FigureOptions scratch;
            return reads(text, scratch) ? std::string() : "'" + text + "' is not " + rule;
        },
        "", rule);
}

int plotLogs(PlotCall& call) {
    if (!figuresInThisBuild()) {
        std::cerr << "skalventor: plot is not in this build (it was built without cairo and pango)\n";
        return usageErrorStatus;
    }
    FigureOptions& o = call.options;
    o.version = SKALVENTOR_VERSION;
    if (call.from->count() > 0) o.fromS = static_cast<double>(call.fromMs) / 1000;
    if (call.to->count() > 0) o.toS = static_cast<double>(call.toMs) / 1000;
    if (!call.size.empty()) parsePanelSize(call.size, o);
    for (const std::string& label : call.labels) parseCurveLabel(label, o);
    o.caption = *captionKindNamed(call.caption);
    const std::vector<std::string>& logs = call.logs;
    const FigureFormat format = *figureFormatFor(pathFromUtf8(call.out));
    try {
        std::vector<FigureSession> sessions;
        std::vector<double> ends;
        for (const std::string& log : logs) {
            LogReader reader{pathFromUtf8(log)};
            sessions.push_back(figureSession(reader));
            noteTornLine(log, reader.tornLine());
            ends.push_back(sessions.back().endS);
        }
        const std::vector<TimeWindow> windows = panelWindows(ends, o, logs);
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
    command.add_option("--out", call->out, "the figure's file: .svg, .pdf or .png (300 dpi)")
        ->type_name("FILE")
        ->required()
        ->check(CLI::Validator(
            [](std::string& name) -> std::string {
                if (figureFormatFor(pathFromUtf8(name))) return {};
                return "'" + name + "' does not end in .svg, .pdf or .png";
            },
            "", "figure format"));
    call->from = addSecondsOption(command, "--from", call->fromMs, 0, "the recording time the panels start at");
    call->to = addSecondsOption(command, "--to", call->toMs, 1, "the recording time the panels end at");
    command
        .add_option_function<long>(
            "--reset", [call](const long& n) { call->options.reset = n; },
            "the pen drops to the baseline after every N responses")
        ->type_name("N")
        ->check(wholeNumber(1, 1'000'000'000));
    command.add_option("--size", call->size, std::string("one panel's size: ") + panelSizeRule)
        ->type_name("WxH")
        ->check(readBy(parsePanelSize, panelSizeRule))
        ->default_str("160x90");
    command.add_flag("--mono", call->options.mono, "black lines only, the red curve dashed");
    command.add_option("--title", call->options.title, "a title above the panels")->type_name("TEXT");
    command
        .add_option("--label", call->labels, "the legend's name of a curve, black or red (once for each)")
        ->type_name("CURVE=TEXT")
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->check(readBy(parseCurveLabel, "black=TEXT or red=TEXT, the text not empty"));
    addChoice(command, "--caption", call->caption, {"full", "short", "none"},
              "what a panel's caption tells of its log: the start row's details, the subject and the start alone, "
              "or nothing")
        ->default_val("full");
    command.parse_complete_callback([call] {
        if (call->from->count() > 0 && call->to->count() > 0 && call->fromMs >= call->toMs)
            throw CLI::ValidationError("--from", "must be before --to");
    });
    return [call] { return plotLogs(*call); };
}

}  // namespace

const LogCommandWord plotWord{"plot", "the cumulative record of logs as a figure for print, one panel a log", declarePlot};

}  // namespace skv
