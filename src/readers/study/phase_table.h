// The phases of logs recorded without --phase, from a small table the user writes, one rule
// a line, "KEY,PHASE" or "KEY,PHASE,SUBJECT":
//
//     # rat 1 went on FR5 on the 9th, rat 2 a week later; one log named by hand
//     2026-03-02,Baseline
//     2026-03-09,FR5,rat 1
//     2026-03-16T09:00,FR5,rat 2
//     rat3-0311.csv,Extinction
//
// KEY is a log's file name (as given, or its last part), or a date (YYYY-MM-DD) or a date
// and time (YYYY-MM-DDTHH:MM) from which on the phase holds, by the log's own start time,
// for the subject named or for every subject. A log's rule beats the dates; of the dates,
// the latest at or before the session's start, a subject's own before everyone's.
// Blank lines and lines from "#" are skipped; blanks around a field are not part of it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "readers/study/study_session.h"

namespace skv {

struct PhaseRule {
    std::string key, phase, subject;
    bool byDate = false;
    long line = 0;
    bool used = false;
};

class PhaseTable {
public:
    // Throws PhaseTableError naming the table's line.
    static PhaseTable read(const std::filesystem::path& file, const std::string& name);
    static PhaseTable parse(const std::string& text, const std::string& name);

    // The phase the table gives the session, or nothing.
    std::optional<std::string> phaseOf(const StudySession& session);
    // Notes on rules that named a log not among those read.
    std::vector<std::string> unusedLogRules() const;

private:
    std::string name_;
    std::vector<PhaseRule> rules_;
};

struct PhaseTableError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace skv
