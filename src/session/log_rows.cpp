/*
 * Loads a whole log, then hands its rows in order to a callback with milliseconds since the first,
 * and returns the reader's torn-line note.
 */
#include "session/log_rows.h"

#include "session/log_reader.h"
#include "session/wall_time.h"

namespace skv {

std::string forEachLogRow(const std::filesystem::path& log,
                          const std::function<void(const LogRow& row, long long sessionMs)>& use) {
    const SessionRecord record = readSessionLog(log);
    // The reader has checked the time column's form.
    const long long startMs = wallClockMs(record.rows.front().time).value_or(0);
    // An unreadable time falls back to the start's, giving 0.
    for (const LogRow& row : record.rows) use(row, wallClockMs(row.time).value_or(startMs) - startMs);
    return record.tornLine;
}

}  // namespace skv
