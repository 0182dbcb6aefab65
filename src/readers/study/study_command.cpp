// skalventor study LOG... [--out FILE.(pdf|svg|png)] [--csv] [--phases TABLE] [--y rate|count|irt]
//                  [--mono] [--title TEXT] [--size WxH] [--bin S] [--window S] [--align clock|recording]
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <tuple>

#include "host/system/utf8_path.h"
#include "readers/commands/command_args.h"
#include "readers/commands/commands.h"
#include "readers/commands/output_file.h"
#include "readers/figure/figure_render.h"
#include "readers/rows/counted.h"
#include "readers/study/phase_table.h"
#include "readers/study/study_checks.h"
#include "readers/study/study_csv.h"
#include "readers/study/study_render.h"
#include "readers/study/study_text.h"

namespace skv {

namespace {

constexpr const char* studyForm =
    "skalventor study LOG.csv|FOLDER ... [--out FILE.(svg|pdf|png)] [--csv] [--phases TABLE] [--y rate|count|irt] "
    "[--mono] [--title TEXT] [--size WxH] [--bin S] [--window S] [--align clock|recording]";

// Room for the axes and the phase names; beyond a metre is no figure.
constexpr double minWidthMm = 80, minHeightMm = 30, maxSideMm = 1000;

struct StudyArgs {
    std::vector<std::string> logs;
    std::optional<std::string> out, phases;
    bool csv = false;
    StudyGraphOptions graph;
    CheckOptions checks;
};

// The words of the command; a usage message when they are wrong.
std::optional<std::string> parseStudyArgs(const std::vector<std::string>& args, StudyArgs& a) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        const std::optional<std::string> value = i + 1 < args.size() ? std::optional(args[i + 1]) : std::nullopt;
        const auto take = [&] { return args[++i]; };
        if (word == "--out" || word == "--phases" || word == "--title") {
            if (!value) return word + " needs " + (word == "--title" ? "a text" : "a file name");
            if (word == "--title") a.graph.title = take();
            else (word == "--out" ? a.out : a.phases) = take();
        } else if (word == "--csv") {
            a.csv = true;
        } else if (word == "--mono") {
            a.graph.mono = true;
        } else if (word == "--y") {
            const std::string v = value ? take() : "";
            if (v != "rate" && v != "count" && v != "irt") return std::string("--y needs rate, count or irt");
            a.graph.measure = v == "rate" ? StudyMeasure::rate : v == "count" ? StudyMeasure::count : StudyMeasure::medianIrt;
        } else if (word == "--size") {
            const auto size = value ? sizeInMm(take(), minWidthMm, minHeightMm, maxSideMm) : std::nullopt;
            if (!size) return std::string("--size needs WIDTHxHEIGHT in millimetres a panel, at least 80x30, at most 1000x1000");
            std::tie(a.graph.widthMm, a.graph.heightMm) = *size;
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

// The logs named, a folder's .csv files (in name order) in its place; a file named twice
// (or through a folder as well) is read once.
std::vector<std::string> logFiles(const std::vector<std::string>& named) {
    std::vector<std::string> files;
    std::vector<std::filesystem::path> seen;
    const auto add = [&](const std::string& name) {
        std::error_code error;
        const std::filesystem::path path = pathFromUtf8(name);
        for (const auto& before : seen)
            if (std::filesystem::equivalent(before, path, error)) {
                std::cerr << "skalventor: note: " << shown(name) << " is named more than once; it is read once\n";
                return;
            }
        seen.push_back(path);
        files.push_back(name);
    };
    for (const std::string& name : named) {
        std::error_code error;
        if (!std::filesystem::is_directory(pathFromUtf8(name), error)) {
            add(name);
            continue;
        }
        std::vector<std::string> inside;
        for (const auto& entry : std::filesystem::directory_iterator(pathFromUtf8(name), error))
            if (entry.path().extension() == ".csv" && !entry.is_directory(error))
                inside.push_back(utf8Name(entry.path().filename()));
        std::sort(inside.begin(), inside.end());
        const bool endsInSeparator = name.back() == '/' || name.back() == '\\';
        for (const std::string& file : inside) add(name + (endsInSeparator ? "" : "/") + file);
    }
    return files;
}

struct ReadLogs {
    std::vector<StudySession> sessions;
    int leftOut = 0;
};

ReadLogs readLogs(const std::vector<std::string>& files, std::optional<PhaseTable>& table) {
    ReadLogs read;
    for (const std::string& file : files) {
        try {
            StudySession s = readStudySession(pathFromUtf8(file), file);
            noteTornLine(shown(file), s.tornLine);
            s.order = read.sessions.size();
            if (s.phase.empty() && table) s.phase = table->phaseOf(s).value_or("");
            read.sessions.push_back(std::move(s));
        } catch (const LogError& e) {
            std::cerr << "skalventor: " << shown(e.what()) << "; left out of the study\n";
            read.leftOut += 1;
        }
    }
    if (table)
        for (const std::string& note : table->unusedLogRules()) std::cerr << "skalventor: note: " << shown(note) << "\n";
    const auto noPhase = std::count_if(read.sessions.begin(), read.sessions.end(), [](const StudySession& s) { return s.phase.empty(); });
    if (noPhase > 0 && noPhase < static_cast<long>(read.sessions.size()))
        std::cerr << "skalventor: note: " << counted(noPhase, "log has", "logs have")
                  << " no phase (no --phase when recorded, no rule in the phase table)\n";
    return read;
}

std::string studyLine(const Study& study) {
    std::size_t sessions = 0, checked = 0;
    for (const StudySubject& s : study.subjects)
        for (const StudyEntry& e : s.entries) sessions += 1, checked += e.check.has_value();
    return counted(static_cast<long long>(study.subjects.size()), "subject", "subjects") + ", " +
           counted(static_cast<long long>(sessions), "session", "sessions") + " (" + std::to_string(checked) +
           " checked), " + counted(static_cast<long long>(study.phases.size()), "phase", "phases") + "\n";
}

}  // namespace

int studyCommand(const std::vector<std::string>& args) {
    StudyArgs a;
    a.graph.version = SKALVENTOR_VERSION;
    if (const auto wrong = parseStudyArgs(args, a)) return usage(*wrong, studyForm);
    if (a.out && !figuresInThisBuild()) {
        std::cerr << "skalventor: the study's figure is not in this build (it was built without cairo and pango); "
                     "--csv alone gives its table\n";
        return 2;
    }
    std::optional<PhaseTable> table;
    try {
        if (a.phases) table = PhaseTable::read(pathFromUtf8(*a.phases), *a.phases);
    } catch (const PhaseTableError& e) {
        std::cerr << "skalventor: " << shown(e.what()) << "\n";
        return 1;
    }
    ReadLogs read = readLogs(logFiles(a.logs), table);
    if (read.sessions.empty()) {
        std::cerr << "skalventor: no log could be read; nothing to draw\n";
        return 1;
    }
    Study study = pairSessions(std::move(read.sessions));
    measureChecks(study, a.checks);
    for (const std::string& c : study.conflicts) std::cerr << "skalventor: " << c << "\n";
    for (const std::string& n : study.notes) std::cerr << "skalventor: note: " << n << "\n";

    bool written = true;
    if (a.out) {
        try {
            const std::string bytes = renderStudy(studyGraph(study, a.graph), *figureFormatFor(pathFromUtf8(*a.out)));
            if (auto failure = writeWholeFile(pathFromUtf8(*a.out), bytes, OnExisting::replace)) {
                std::cerr << "skalventor: cannot write " << shown(*a.out) << ": " << *failure << "\n";
                written = false;
            }
        } catch (const FigureError& e) {
            std::cerr << "skalventor: " << e.what() << "\n";
            written = false;
        }
    }
    std::ostream& report = a.csv ? std::cerr : std::cout;
    if (a.csv) std::cout << studyCsv(study);
    report << studyLine(study) << checksReport(study, a.checks);
    for (const std::string& w : checkWarnings(study)) std::cerr << "skalventor: " << w << "\n";
    std::cout << std::flush;
    if (!std::cout || !written) return 1;
    if (read.leftOut > 0 || !study.conflicts.empty()) {
        std::string what;
        if (read.leftOut > 0) what = counted(read.leftOut, "log", "logs") + " that could not be read left out";
        if (!study.conflicts.empty())
            what += (what.empty() ? "" : " and ") + counted(static_cast<long long>(study.conflicts.size()), "overlap", "overlaps") +
                    " of one observer's logs to look at";
        std::cerr << "skalventor: the study is incomplete: " << what << "\n";
        return studyIncompleteStatus;
    }
    return 0;
}

}  // namespace skv
