/*
 * Declares the study's options on a CLI11 command and turns the parsed words into StudyArgs. The
 * words land in one shared StudyWords, whose args member takes the figure's look and the check's
 * bin and window directly. After the parse a callback refuses a call that asks for neither output,
 * and the returned function builds the arguments and runs the study. That function must be called
 * after the parse, since it reads what the parse stored.
 */
#include "readers/study/study_args.h"

#include <CLI/CLI.hpp>

#include <memory>

#include "readers/commands/command_args.h"
#include "readers/commands/number_options.h"

namespace skv {

namespace {

// The words as CLI11 reads them, made into the study's arguments once all are read.
struct StudyWords {
    std::vector<std::string> logs;
    std::string out, phases, measure, alignment;
    bool csv = false;
    FigureLookWords look;
    StudyArgs args;
    // Kept to ask count() after the parse, which tells an option left out from one given; the
    // command owns them.
    const CLI::Option *outOption = nullptr, *phasesOption = nullptr;
};

StudyArgs studyArgs(StudyWords& w) {
    StudyArgs& a = w.args;
    a.logs = w.logs;
    if (w.outOption->count() > 0) a.out = w.out;
    if (w.phasesOption->count() > 0) a.phases = w.phases;
    a.csv = w.csv;
    a.graph.measure = w.measure == "count" ? StudyMeasure::count : w.measure == "irt" ? StudyMeasure::medianIrt : StudyMeasure::rate;
    applyFigureLook(w.look, a.graph.figure);
    a.checks.alignment = w.alignment == "recording" ? Alignment::recording : Alignment::clock;
    return a;
}

}  // namespace

std::function<int()> declareStudyArgs(CLI::App& command, const std::function<int(const StudyArgs&)>& study) {
    // The options refer to these members and are filled after this function has returned, so the
    // words live on the heap, held by the callback and the returned call.
    auto w = std::make_shared<StudyWords>();
    command.add_option("LOG", w->logs, "the session logs, or folders whose .csv files are")
        ->required()
        ->check(notEmpty("a file name"));
    w->outOption = addFigureFileOption(command, w->out)->required(false);
    command.add_flag("--csv", w->csv, "print the study as one table, a row per session and curve (the report goes to "
                                      "standard error)");
    w->phasesOption = command
                          .add_option("--phases", w->phases,
                                      "a table of phases for logs recorded without --phase: KEY,PHASE[,SUBJECT] a line, "
                                      "the key a log's name or a date (and time) from which on")
                          ->type_name("TABLE")
                          ->check(notEmpty("a file name"));
    addChoice(command, "--y", w->measure, {"rate", "count", "irt"},
              "each session's point: responses a minute of recording time, the count, or the median inter-response "
              "time")
        ->default_val("rate");
    addFigureLookOptions(command, w->args.graph.figure, w->look, "160x55");
    // The default is in seconds and the field in milliseconds: "10" is the same width as the
    // 10'000 in CheckOptions.
    addSecondsOption(command, "--bin", w->args.checks.binMs, 1, "the width of the bins a check's interval measures score",
                     "10");
    addSecondsOption(command, "--window", w->args.checks.windowMs, 0, "a check's time-window tolerance", "1");
    addChoice(command, "--align", w->alignment, {"clock", "recording"},
              "put a check's two logs on one axis by the wall clock while both were recording, or by their recording "
              "time")
        ->default_val("clock");
    // The rule spans two options, so it can be tested only when all the words are read.
    command.parse_complete_callback([w] {
        if (w->outOption->count() == 0 && !w->csv)
            throw CLI::ValidationError("study", "needs --out FILE or --csv (the graph, the table, or both)");
    });
    return [w, study] { return study(studyArgs(*w)); };
}

}  // namespace skv
