/*
 * Drains a LogReader, opened on a file or on a text, into one ReadLog through a single shared
 * loop.
 */
#include "read_log.h"

#include <sstream>

namespace skv::test {

namespace {

ReadLog readAll(LogReader& reader) {
    ReadLog log;
    // The start row comes from start(), not next(); each row and its line share an index.
    log.rows.push_back(reader.start());
    log.lines.push_back(reader.line());
    while (const LogRow* row = reader.next()) {
        log.rows.push_back(*row);
        log.lines.push_back(reader.line());
    }
    log.tornLine = reader.tornLine();
    log.ended = reader.ended();
    return log;
}

}  // namespace

ReadLog readLog(const std::filesystem::path& file) {
    LogReader reader(file);
    return readAll(reader);
}

ReadLog readLogText(const std::string& text) {
    std::istringstream in(text);
    LogReader reader(in);
    return readAll(reader);
}

}  // namespace skv::test
