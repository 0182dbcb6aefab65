// The logs of a study read one at a time, each named and left out when it cannot be read,
// each given its phase: its own, or the phase table's.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "readers/study/phase_table.h"
#include "readers/study/study_session.h"

namespace skv {

// The logs named, a folder's .csv files (in name order) in its place; a file named twice
// (or through a folder as well) is read once, with a note.
std::vector<std::string> logFiles(const std::vector<std::string>& named);

struct ReadLogs {
    std::vector<StudySession> sessions;
    int leftOut = 0;
};

// Reads every file, telling standard error what it leaves out and why.
ReadLogs readLogs(const std::vector<std::string>& files, std::optional<PhaseTable>& table);

}  // namespace skv
