// The words of `skalventor study`, read in one place.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "readers/study/study_checks.h"
#include "readers/study/study_graph.h"

namespace skv {

extern const char* const studyForm;

struct StudyArgs {
    std::vector<std::string> logs;  // files and folders, as given
    std::optional<std::string> out, phases;
    bool csv = false;
    StudyGraphOptions graph;
    CheckOptions checks;
};

// Fills `a` from the words after "study"; a usage message when they are wrong.
std::optional<std::string> parseStudyArgs(const std::vector<std::string>& args, StudyArgs& a);

}  // namespace skv
