/*
 * Binds each recorder option to a field of one options struct and lets the parser enforce which
 * may stand together. Declaring stores nothing: the fields change only when the command line is
 * parsed, and an option left out keeps its default. The options fall into three help groups, and
 * rules between them separate windowed from headless runs.
 */
#include "command_line/recorder_options.h"

#include <CLI/CLI.hpp>

#include "readers/commands/command_args.h"
#include "readers/commands/number_options.h"

namespace skv {

namespace {

// A billion minutes is past any recording; the bound keeps the hundredths whole.
constexpr double longestSessionMinutes = 1e9;

}  // namespace

// The parser keeps references to the fields of `o`, so it must stay alive and in place until
// parsing is over.
void declareRecorderOptions(CLI::App& line, RecorderOptions& o) {
    // An empty string in a field stands for an option not given, so the three file options share
    // this check.
    const CLI::Validator fileName = notEmpty("a file name");
    CLI::Option* mute = line.add_flag("--mute", o.mute, "no sound (timing is unchanged)")->group("Window");
    CLI::Option* fullscreen =
        line.add_flag("--fullscreen", o.fullscreen, "start in full screen (Alt+Enter toggles it)")->group("Window");

    CLI::Option* headless =
        line.add_flag("--headless", o.headless, "run without a window, on a virtual clock")->group("Headless run");
    CLI::Option* script = line.add_option("--script", o.script, "the keys, waits and screenshots of a headless run")
                              ->type_name("FILE")
                              ->check(fileName)
                              ->group("Headless run");
    CLI::Option* wav = line.add_option("--wav", o.wav, "write the speaker's sound of a headless run to FILE")
                           ->type_name("FILE")
                           ->check(fileName)
                           ->group("Headless run");
    CLI::Option* everyPass =
        line.add_flag("--every-pass", o.everyPass,
                      "step a headless run 1 ms at a time, quiet passes too (the same result, only slower)")
            ->group("Headless run");
    // Together with the next line this ties the two both ways: `--wav a.wav --headless` still
    // fails for want of `--script`.
    headless->needs(script);
    for (CLI::Option* headlessOnly : {script, wav, everyPass}) headlessOnly->needs(headless);
    // CLI11 applies an exclusion in both directions, so the order typed does not matter.
    for (CLI::Option* windowOnly : {mute, fullscreen}) windowOnly->excludes(headless);

    CLI::Option* log = line.add_option("--log", o.log, "write the session log to FILE (a headless run writes one only then)")
                           ->type_name("FILE")
                           ->check(fileName)
                           ->group("Session log");
    // Needs the pointer to `--log`, which must therefore be declared first.
    line.add_flag("--no-log", o.noLog, "write no session log")->group("Session log")->excludes(log);
    line.add_option("--subject", o.subject, "the subject, kept in the log's start row")
        ->type_name("TEXT")
        ->group("Session log");
    line.add_option("--note", o.note, "a note, kept in the log's start row")->type_name("TEXT")->group("Session log");
    line.add_option("--observer", o.observer, "who records, kept in the log's start row and shown in the title")
        ->type_name("NAME")
        ->group("Session log");
    line.add_option("--phase", o.phase,
                    "the study's phase (Baseline, FR5 ...), kept in the log's start row and shown in the title")
        ->type_name("NAME")
        ->group("Session log");
    // The check runs only on a typed value, so the default 0, no time limit, never meets it.
    line.add_option("--session-minutes", o.sessionMinutes,
                    "end the recording after M minutes of recording time, and save the chart beside the log")
        ->type_name("M")
        ->check(positiveNumber(longestSessionMinutes, "minutes"))
        ->group("Session log");
    line.add_flag("--documents-folder", o.documentsFolder,
                  "work in Documents/Skalventor, made when missing (the Start-menu and desktop entries start "
                  "the program so)")
        ->group("Session log");
}

}  // namespace skv
