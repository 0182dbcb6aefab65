// What a study keeps of one session log: who, when, which phase, and per curve the count,
// the rate and the median inter-response time. The log's response times are read once and
// let go; a study of hundreds of logs holds one of these per log.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace skv {

struct StudyCurve {
    std::int64_t count = 0;
    // The median inter-response time as twice its milliseconds, so that the mean of two
    // middle gaps stays whole; nothing with fewer than two responses.
    std::optional<long long> twiceMedianIrtMs;
};

struct StudySession {
    std::string file;                  // as the user named it
    std::size_t order = 0;             // its place among the logs given
    std::string subject, observer;     // empty when not given
    std::string phase;                 // the start row's, or the phase table's; empty when neither
    bool phaseFromLog = false;
    std::string localStart;            // the start row's own date and time, 2026-03-02T10:00:00.000
    std::int64_t startWallMs = 0;      // since 1970, UTC
    std::int64_t endWallMs = 0;        // the last row's
    std::int64_t recordingMs = 0;      // pauses excluded
    int pauses = 0;                    // the observer's, not the one every recording begins in
    std::string ended;                 // the end row's detail, "session over" or "cut short"
    std::array<StudyCurve, 2> curves;  // black, red
    std::string tornLine;              // the reader's note on a last line cut short
};

// Reads the whole log. Throws LogError naming the file and the line.
StudySession readStudySession(const std::filesystem::path& file, const std::string& name);

// Responses a minute of recording time; nothing for a session with no recording time.
std::optional<double> ratePerMinute(const StudySession& s, int curve);
// The same with `places` decimals, rounded from the exact count * 60 000 / milliseconds.
std::string ratePerMinuteText(const StudySession& s, int curve, int places);

// The date of the session's start as its log has it, 2026-03-02.
std::string sessionDate(const StudySession& s);

}  // namespace skv
