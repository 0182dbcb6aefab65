// Reads a session log back. A last line cut short (the trace of a power cut or kill)
// is reported and skipped; anything else that is not a log of ours, or not in order,
// is an error naming its line.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "log/log_row.h"

namespace skv {

struct LogError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SessionRecord {
    std::vector<LogRow> rows;   // the first is the start row
    std::vector<int> lines;     // each row's line number in the file
    std::string tornLine;       // a note when the last line was cut short and skipped
    bool ended() const { return !rows.empty() && rows.back().event == "end"; }
};

// Throws LogError ("line N: ...").
SessionRecord parseSessionLog(std::string_view text);
// The same for a file; the message names the file.
SessionRecord readSessionLog(const std::filesystem::path& file);

// A field of the start row's detail ("minutes_entered", "subject" ...), or nothing.
std::optional<std::string> startField(const LogRow& start, std::string_view name);

}  // namespace skv
