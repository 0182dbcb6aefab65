// A log read row by row for the commands that hand a session on (plot, export): each row
// with its time on the session clock.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "log/log_row.h"

namespace skv {

// Calls `use` with the start row and then every row after it, in order, each with its
// milliseconds on the session clock since the start row. Returns the note on a last line
// cut short and skipped (empty when there was none). Throws LogError naming the file.
std::string forEachLogRow(const std::filesystem::path& log,
                          const std::function<void(const LogRow& row, long long sessionMs)>& use);

}  // namespace skv
