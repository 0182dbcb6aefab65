// Arbitrary bytes through the session log reader and, when they read as a log, the
// summary. Besides the sanitizers it checks what the reader promises of a log it accepts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "session/log_reader.h"
#include "session/summary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    skv::SessionRecord record;
    try {
        record = skv::parseSessionLog(text);
    } catch (const skv::LogError&) {
        return 0;
    }
    if (record.rows.empty() || record.rows.front().event != "start" || record.rows.size() != record.lines.size())
        std::abort();
    for (std::size_t i = 1; i < record.rows.size(); ++i)
        if (record.rows[i].recordingS < record.rows[i - 1].recordingS || record.lines[i] <= record.lines[i - 1])
            std::abort();
    try {
        (void)skv::summarizeSession(record, 60);
    } catch (const skv::LogError&) {
    }
    return 0;
}
