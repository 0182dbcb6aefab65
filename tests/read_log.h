// A whole session log read through the streaming reader into memory, for tests that look
// at every row. Throws LogError as the reader does.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "readers/rows/log_reader.h"

namespace skv::test {

struct ReadLog {
    std::vector<LogRow> rows;       // the start row first
    std::vector<long long> lines;   // each row's line
    std::string tornLine;
    bool ended = false;
};

ReadLog readLog(const std::filesystem::path& file);
ReadLog readLogText(const std::string& text);

}  // namespace skv::test
