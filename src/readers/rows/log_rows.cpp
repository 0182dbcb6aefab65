/*
 * Hands the start row over at time 0, then loops until the reader runs out, and only then asks
 * about a torn line.
 */
#include "readers/rows/log_rows.h"

#include "readers/rows/log_reader.h"

namespace skv {

std::string forEachLogRow(const std::filesystem::path& log,
                          const std::function<void(const LogRow& row, long long sessionMs)>& use) {
    LogReader reader(log);
    use(reader.start(), 0);
    while (const LogRow* row = reader.next()) use(*row, reader.sessionClockMs());
    return reader.tornLine();
}

}  // namespace skv
