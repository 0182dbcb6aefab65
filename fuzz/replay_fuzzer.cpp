// Arbitrary bytes as a session log through the reader into a replay to memory. The replay
// must write no file whatever the log says (it runs in an empty folder, which must stay
// empty) and must end in a bounded time. Logs spanning more than ten minutes of session time
// are left out: their replay is long by right, not by a fault (a paused minute
// is 60,000 passes, and the sanitizers make each of them slow).
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "readers/rows/log_reader.h"
#include "readers/replay/replay.h"

namespace {

constexpr long long maxSpanMs = 600'000;
constexpr auto timeBound = std::chrono::seconds(5);

const std::filesystem::path& emptyFolder() {
    static const std::filesystem::path folder = [] {
        char name[] = "/tmp/skalventor-replay-fuzz-XXXXXX";
        if (!mkdtemp(name) || chdir(name) != 0) std::abort();
        // Gone again at the end, when it is still empty as it must be.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove(std::filesystem::current_path(ignored), ignored);
        });
        return std::filesystem::path(name);
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = emptyFolder();
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        std::istringstream in(text);
        skv::LogReader probe(in);
        while (probe.next()) {
        }
        if (probe.sessionClockMs() > maxSpanMs) return 0;
    } catch (const skv::LogError&) {
        return 0;
    }
    const auto began = std::chrono::steady_clock::now();
    try {
        std::istringstream in(text);
        skv::LogReader log(in);
        (void)skv::replaySession(log);
    } catch (const skv::LogError&) {
    }
    if (std::chrono::steady_clock::now() - began > timeBound) std::abort();
    if (!std::filesystem::is_empty(folder)) std::abort();
    return 0;
}
