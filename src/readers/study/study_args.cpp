#include "readers/study/study_args.h"

#include "host/system/utf8_path.h"
#include "readers/commands/command_args.h"
#include "readers/figure/plot_options.h"

namespace skv {

const char* const studyForm =
    "skalventor study LOG.csv|FOLDER ... [--out FILE.(svg|pdf|png)] [--csv] [--phases TABLE] [--y rate|count|irt] "
    "[--mono] [--title TEXT] [--label black=TEXT] [--label red=TEXT] [--size WxH] [--bin S] [--window S] "
    "[--align clock|recording]";

std::optional<std::string> parseStudyArgs(const std::vector<std::string>& args, StudyArgs& a) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        const std::optional<std::string> value = i + 1 < args.size() ? std::optional(args[i + 1]) : std::nullopt;
        const auto take = [&] { return args[++i]; };
        if (word == "--out" || word == "--phases" || word == "--title") {
            if (!value) return word + " needs " + (word == "--title" ? "a text" : "a file name");
            if (word == "--title") a.graph.figure.title = take();
            else (word == "--out" ? a.out : a.phases) = take();
        } else if (word == "--csv") {
            a.csv = true;
        } else if (word == "--mono") {
            a.graph.figure.mono = true;
        } else if (word == "--label") {
            if (!value || !parseCurveLabel(take(), a.graph.figure)) return std::string("--label needs black=TEXT or red=TEXT");
        } else if (word == "--y") {
            const std::string v = value ? take() : "";
            if (v != "rate" && v != "count" && v != "irt") return std::string("--y needs rate, count or irt");
            a.graph.measure = v == "rate" ? StudyMeasure::rate : v == "count" ? StudyMeasure::count : StudyMeasure::medianIrt;
        } else if (word == "--size") {
            if (!value || !parsePanelSize(take(), a.graph.figure)) return std::string("--size needs ") + panelSizeRule;
        } else if (word == "--bin" || word == "--window") {
            const bool bin = word == "--bin";
            const auto ms = value ? wholeMilliseconds(take(), bin ? 0.001 : 0) : std::nullopt;
            if (!ms) return word + (bin ? " needs a number of seconds, 0.001 or more, to the millisecond"
                                        : " needs a number of seconds, 0 or more, to the millisecond");
            (bin ? a.checks.binMs : a.checks.windowMs) = *ms;
        } else if (word == "--align") {
            const std::string v = value ? take() : "";
            if (v != "recording" && v != "clock") return std::string("--align needs clock or recording");
            a.checks.alignment = v == "clock" ? Alignment::clock : Alignment::recording;
        } else if (word.rfind("--", 0) != 0) {
            a.logs.push_back(word);
        } else {
            return "unexpected '" + word + "'";
        }
    }
    if (a.logs.empty()) return std::string("study needs log files or a folder of them");
    if (!a.out && !a.csv) return std::string("study needs --out FILE.svg, FILE.pdf or FILE.png, or --csv");
    if (a.out && !figureFormatFor(pathFromUtf8(*a.out))) return "--out must end in .svg, .pdf or .png: " + *a.out;
    return std::nullopt;
}

}  // namespace skv
