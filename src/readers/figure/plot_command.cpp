// The plot command: a figure of one or more logs, one panel each.
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string_view>

#include "host/system/utf8_path.h"
#include "readers/commands/command_args.h"
#include "readers/commands/command_line.h"
#include "readers/commands/commands.h"
#include "readers/commands/number_options.h"
#include "readers/figure/figure_render.h"
#include "readers/rows/log_rows.h"
#include "readers/commands/output_file.h"

namespace skv {

namespace {

// The figure's panels need room for their margins; beyond a metre is no figure.
constexpr double minWidthMm = 70, minHeightMm = 45, maxSideMm = 1000;

struct PlotCall {
    std::vector<std::string> logs;
    std::string out, size;
    std::int64_t fromMs = 0, toMs = 0;
    const CLI::Option *from = nullptr, *to = nullptr;
    FigureOptions options;
};

struct PanelSize {
    double widthMm, heightMm;
};

// "160x90", each side in millimetres.
std::optional<PanelSize> panelSize(std::string_view text) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    const auto w = positiveDecimal(text.substr(0, x), maxSideMm), h = positiveDecimal(text.substr(x + 1), maxSideMm);
    if (!w || !h || *w < minWidthMm || *h < minHeightMm) return std::nullopt;
    return PanelSize{*w, *h};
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
    if (const auto size = panelSize(call.size)) o.widthMm = size->widthMm, o.heightMm = size->heightMm;
    const std::vector<std::string>& logs = call.logs;
    const FigureFormat format = *figureFormatFor(pathFromUtf8(call.out));
    try {
        std::vector<FigureSession> sessions;
        std::vector<double> ends;
        for (const std::string& log : logs) {
            FigureSessionBuilder builder;
            noteTornLine(log, forEachLogRow(pathFromUtf8(log), [&](const LogRow& row, long long ms) { builder.add(row, ms); }));
            sessions.push_back(builder.session());
            ends.push_back(sessions.back().endS);
        }
        const std::vector<TimeWindow> windows = panelWindows(ends, o, logs);
        const std::string bytes = renderFigure(sessions, windows, o, format);
        if (auto failure = writeWholeFile(pathFromUtf8(call.out), bytes, OnExisting::replace)) {
            std::cerr << "skalventor: cannot write " << call.out << ": " << *failure << "\n";
            return 1;
        }
        return 0;
    } catch (const std::runtime_error& e) {  // a bad log, or one that cannot give what was asked
        std::cerr << "skalventor: " << e.what() << "\n";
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
    command
        .add_option("--size", call->size, "one panel's width and height in millimetres, at least 70x45, at most 1000x1000")
        ->type_name("WxH")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                if (panelSize(text)) return {};
                return "'" + text + "' is not WIDTHxHEIGHT in millimetres, at least 70x45, at most 1000x1000";
            },
            "", "panel size"))
        ->default_str("160x90");
    command.add_flag("--mono", call->options.mono, "black lines only, the red curve dashed");
    command.add_option("--title", call->options.title, "a title above the panels")->type_name("TEXT");
    command.parse_complete_callback([call] {
        if (call->from->count() > 0 && call->to->count() > 0 && call->fromMs >= call->toMs)
            throw CLI::ValidationError("--from", "must be before --to");
    });
    return [call] { return plotLogs(*call); };
}

}  // namespace

const LogCommandWord plotWord{"plot", "the cumulative record of logs as a figure for print, one panel a log", declarePlot};

}  // namespace skv
