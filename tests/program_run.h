// The built program run to its end in a folder, its standard output and error kept.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace skv::test {

struct ProgramRun {
    bool started = false;
    int status = -1;  // the return code; -1 when it was killed or never started
    std::string output, errors;
};

ProgramRun runProgramIn(const std::filesystem::path& directory, const std::vector<std::string>& args);

}  // namespace skv::test
