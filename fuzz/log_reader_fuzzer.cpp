// Arbitrary bytes through the session log reader and, when they read as a log, the
// summary. Besides the sanitizers it checks what the reader promises of the rows it gives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "readers/rows/log_reader.h"
#include "readers/summary/summary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        std::istringstream in(text);
        skv::LogReader log(in);
        if (log.start().event != "start" || log.line() < 2) std::abort();
        double recording = 0;
        long long line = log.line(), session = 0;
        while (const skv::LogRow* row = log.next()) {
            if (row->recordingS < recording || log.line() <= line || log.sessionClockMs() < session) std::abort();
            if (row->penX < -(1 << 29) || row->penX > (1 << 29) || row->clock < 0 || row->clock >= 86400) std::abort();
            recording = row->recordingS;
            line = log.line();
            session = log.sessionClockMs();
        }
    } catch (const skv::LogError&) {
        return 0;
    }
    try {
        std::istringstream in(text);
        skv::LogReader log(in);
        (void)skv::summarizeSession(log, 60'000);
    } catch (const skv::LogError&) {
    }
    return 0;
}
