#include <cmath>
#include <cstdlib>
#include <iostream>

#include "host/system/shown_text.h"
#include "host/system/staged_file.h"
#include "host/system/utf8_path.h"
#include "readers/commands/command_args.h"
#include "readers/commands/commands.h"
#include "readers/figure/figure_render.h"
#include "readers/figure/figure_model.h"
#include "readers/figure/plot_options.h"

namespace skv {

namespace {

constexpr const char* plotForm =
    "skalventor plot LOG.csv [LOG.csv ...] --out FILE.(svg|pdf|png) [--from S] [--to S] [--reset N] [--size WxH] "
    "[--mono] [--title TEXT] [--label black=TEXT] [--label red=TEXT] [--caption full|short|none]";

}  // namespace

int plotCommand(const std::vector<std::string>& args) {
    if (!figuresInThisBuild()) {
        std::cerr << "skalventor: plot is not in this build (it was built without cairo and pango)\n";
        return 2;
    }
    std::vector<std::string> logs;
    std::optional<std::string> out;
    FigureOptions o;
    o.version = SKALVENTOR_VERSION;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--out") {
            if (!hasValue) return usage("--out needs a file name", plotForm);
            out = args[++i];
        } else if (a == "--from" || a == "--to") {
            std::optional<double> v;
            if (!hasValue || !(v = seconds(args[++i]))) return usage(a + " needs a recording time in seconds", plotForm);
            (a == "--from" ? o.fromS : o.toS) = v;
        } else if (a == "--reset") {
            if (!hasValue || !(o.reset = positiveWhole(args[++i])))
                return usage("--reset needs a whole number of responses, 1 or more", plotForm);
        } else if (a == "--size") {
            if (!hasValue || !parsePanelSize(args[++i], o)) return usage(std::string("--size needs ") + panelSizeRule, plotForm);
        } else if (a == "--label") {
            if (!hasValue || !parseCurveLabel(args[++i], o))
                return usage("--label needs black=TEXT or red=TEXT, the text not empty", plotForm);
        } else if (a == "--caption") {
            std::optional<CaptionKind> kind;
            if (!hasValue || !(kind = captionKindNamed(args[++i])))
                return usage("--caption needs full, short or none", plotForm);
            o.caption = *kind;
        } else if (a == "--mono") {
            o.mono = true;
        } else if (a == "--title") {
            if (!hasValue) return usage("--title needs a text", plotForm);
            o.title = args[++i];
        } else if (a.rfind("--", 0) != 0) {
            logs.push_back(a);
        } else {
            return usage("unexpected '" + a + "'", plotForm);
        }
    }
    if (logs.empty()) return usage("plot needs a log file", plotForm);
    if (!out) return usage("plot needs --out FILE.svg, FILE.pdf or FILE.png", plotForm);
    const std::optional<FigureFormat> format = figureFormatFor(pathFromUtf8(*out));
    if (!format) return usage("--out must end in .svg, .pdf or .png: " + *out, plotForm);
    if (o.fromS && o.toS && *o.fromS >= *o.toS) return usage("--from must be before --to", plotForm);
    if (o.toS && *o.toS <= 0) return usage("--to must be after the start (0 s)", plotForm);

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
        const std::string bytes = renderFigure(sessions, windows, o, *format);
        if (auto failure = writeWholeFile(pathFromUtf8(*out), bytes, OnExisting::replace)) {
            std::cerr << "skalventor: cannot write " << shownText(*out) << ": " << *failure << "\n";
            return 1;
        }
        return 0;
    } catch (const std::runtime_error& e) {  // a bad log, or one that cannot give what was asked
        std::cerr << "skalventor: " << shownText(e.what()) << "\n";
        return 1;
    }
}

}  // namespace skv
