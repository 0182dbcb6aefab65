/*
 * Expands the files and folders named into one list of logs without repeats, then reads each into
 * a session. A log that cannot be read is reported and counted, and the rest go on. Phases missing
 * from the logs are filled from the phase table as each is read, which is why the table's unused
 * rules are reported only after the last one.
 */
#include "readers/study/study_logs.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>

#include "host/system/shown_text.h"
#include "host/system/utf8_path.h"
#include "readers/commands/command_args.h"
#include "readers/rows/counted.h"
#include "readers/rows/log_reader.h"
#include "readers/study/study_text.h"

namespace skv {

std::vector<std::string> logFiles(const std::vector<std::string>& named) {
    std::vector<std::string> files;
    std::set<std::filesystem::path> seen;  // one look-up a file, for a folder of hundreds
    const auto add = [&](const std::string& name) {
        std::error_code error;
        // Two spellings of one path, such as a.csv and ./a.csv, become the same here, so a log
        // named directly and again through its folder is read once. If the path cannot be
        // resolved, it is compared as given.
        std::filesystem::path path = std::filesystem::weakly_canonical(pathFromUtf8(name), error);
        if (error) path = pathFromUtf8(name);
        if (!seen.insert(path).second) {
            std::cerr << "skalventor: note: " << shownText(name) << " is named more than once; it is read once\n";
            return;
        }
        files.push_back(name);
    };
    for (const std::string& name : named) {
        std::error_code error;
        // A name that does not exist also goes this way, and its failure shows when the log is
        // read.
        if (!std::filesystem::is_directory(pathFromUtf8(name), error)) {
            add(name);
            continue;
        }
        std::vector<std::string> inside;
        for (const auto& entry : std::filesystem::directory_iterator(pathFromUtf8(name), error))
            if (entry.path().extension() == ".csv" && !entry.is_directory(error))
                inside.push_back(utf8Name(entry.path().filename()));
        // A directory is listed in no set order; sorting makes the order of the sessions the same
        // on each run.
        std::sort(inside.begin(), inside.end());
        const bool endsInSeparator = name.back() == '/' || name.back() == '\\';
        for (const std::string& file : inside) add(name + (endsInSeparator ? "" : "/") + file);
    }
    return files;
}

ReadLogs readLogs(const std::vector<std::string>& files, std::optional<PhaseTable>& table) {
    ReadLogs read;
    for (const std::string& file : files) {
        try {
            StudySession s = readStudySession(pathFromUtf8(file), file);
            noteTornLine(file, s.tornLine);
            // Taken before the push, so it is the session's own index among the logs that could be
            // read.
            s.order = read.sessions.size();
            // A phase recorded in the log wins; the table is asked only when there is none.
            if (s.phase.empty() && table) s.phase = table->phaseOf(s).value_or("");
            read.sessions.push_back(std::move(s));
        } catch (const LogError& e) {
            std::cerr << "skalventor: " << shownText(e.what()) << "; left out of the study\n";
            read.leftOut += 1;
        }
    }
    if (table)
        for (const std::string& note : table->unusedLogRules()) std::cerr << "skalventor: note: " << shownText(note) << "\n";
    const auto noPhase = std::count_if(read.sessions.begin(), read.sessions.end(), [](const StudySession& s) { return s.phase.empty(); });
    // Said only when some logs have a phase and others lack one; a study without phases at all
    // draws no note.
    if (noPhase > 0 && noPhase < static_cast<long>(read.sessions.size()))
        std::cerr << "skalventor: note: " << counted(noPhase, "log has", "logs have")
                  << " no phase (no --phase when recorded, no rule in the phase table)\n";
    return read;
}

}  // namespace skv
