// skalventor study: the logs read, paired and measured, the graph written, the report or the
// table printed.
#include <CLI/CLI.hpp>

#include <iostream>

#include "host/system/shown_text.h"
#include "host/system/staged_file.h"
#include "host/system/utf8_path.h"
#include "readers/commands/command_args.h"
#include "readers/commands/command_line.h"
#include "readers/commands/commands.h"
#include "readers/figure/figure_render.h"
#include "readers/rows/counted.h"
#include "readers/study/study_args.h"
#include "readers/study/study_csv.h"
#include "readers/study/study_logs.h"
#include "readers/study/study_render.h"
#include "readers/study/study_text.h"

namespace skv {

namespace {

// A session counts as checked once it has a second log, even if measureChecks found no agreement
// for the pair.
std::string studyLine(const Study& study) {
    std::size_t sessions = 0, checked = 0;
    for (const StudySubject& s : study.subjects)
        for (const StudyEntry& e : s.entries) sessions += 1, checked += e.check.has_value();
    return counted(static_cast<long long>(study.subjects.size()), "subject", "subjects") + ", " +
           counted(static_cast<long long>(sessions), "session", "sessions") + " (" + std::to_string(checked) +
           " checked), " + counted(static_cast<long long>(study.phases.size()), "phase", "phases") + "\n";
}

// Runs the whole command and gives its exit status. Problems that leave nothing to show return
// early; later ones are remembered in `written`, `leftOut` and `conflicts`, so that the report
// still comes out before the status is chosen.
int studyLogs(const StudyArgs& a) {
    // Tested before any log is read, so a study that cannot be drawn is refused at once; --csv
    // without --out needs no figure and passes.
    if (a.out && !figuresInThisBuild()) {
        std::cerr << "skalventor: the study's figure is not in this build (it was built without cairo and pango); "
                     "--csv alone gives its table\n";
        return usageErrorStatus;
    }
    // Stays empty without --phases. It is handed to readLogs as a variable that can change,
    // because looking up a phase marks the rule used.
    std::optional<PhaseTable> table;
    try {
        if (a.phases) table = PhaseTable::read(pathFromUtf8(*a.phases), *a.phases);
    } catch (const PhaseTableError& e) {
        std::cerr << "skalventor: " << shownText(e.what()) << "\n";
        return 1;
    }
    ReadLogs read = readLogs(logFiles(a.logs), table);
    if (read.sessions.empty()) {
        std::cerr << "skalventor: no log could be read; nothing to draw\n";
        return 1;
    }
    // The sessions are moved into the study, so from here on only read.leftOut may be used of what
    // was read.
    Study study = pairSessions(std::move(read.sessions));
    // Has to run before the notes are printed, since it adds its own to them.
    measureChecks(study, a.checks);
    for (const std::string& c : study.conflicts) std::cerr << "skalventor: " << c << "\n";
    for (const std::string& n : study.notes) std::cerr << "skalventor: note: " << n << "\n";

    // A figure that fails to draw or to be written does not end the command: the table and report
    // are still printed, and the failure becomes status 1 at the end.
    bool written = true;
    if (a.out) {
        try {
            // The arguments are const, so the version is set on a copy.
            StudyGraphOptions graph = a.graph;
            graph.figure.version = SKALVENTOR_VERSION;
            const std::string bytes = renderStudy(studyGraph(study, graph), *figureFormatFor(pathFromUtf8(*a.out)));
            if (auto failure = writeWholeFile(pathFromUtf8(*a.out), bytes, OnExisting::replace)) {
                std::cerr << "skalventor: cannot write " << shownText(*a.out) << ": " << *failure << "\n";
                written = false;
            }
        } catch (const FigureError& e) {
            std::cerr << "skalventor: " << shownText(e.what()) << "\n";
            written = false;
        }
    }
    // With --csv the report moves to standard error, which leaves standard output holding the
    // table alone, ready for a pipe or a file.
    std::ostream& report = a.csv ? std::cerr : std::cout;
    if (a.csv) std::cout << studyCsv(study);
    report << studyLine(study) << checksReport(study, a.checks);
    for (const std::string& w : checkWarnings(study)) std::cerr << "skalventor: " << w << "\n";
    // A lost figure outranks an incomplete study, so a caller sees studyIncompleteStatus only when
    // every output asked for was made.
    if (!written) return 1;
    if (read.leftOut > 0 || !study.conflicts.empty()) {
        std::string what;
        if (read.leftOut > 0) what = counted(read.leftOut, "log", "logs") + " that could not be read left out";
        // Both reasons can hold at once, and " and " joins them only if the first is there.
        if (!study.conflicts.empty())
            what += (what.empty() ? "" : " and ") + counted(static_cast<long long>(study.conflicts.size()), "overlap", "overlaps") +
                    " of one observer's logs to look at";
        std::cerr << "skalventor: the study is incomplete: " << what << "\n";
        return studyIncompleteStatus;
    }
    return 0;
}

std::function<int()> declareStudy(CLI::App& command) { return declareStudyArgs(command, studyLogs); }

}  // namespace

const LogCommandWord studyWord{"study", "every session of a study on one graph: a panel a subject, its phases and "
                                        "agreement checks",
                               declareStudy};

}  // namespace skv
