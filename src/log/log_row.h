// One row of the session log and its CSV form. The columns are a contract that users'
// scripts rely on: new ones may be added at the end, never moved or renamed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace skv {

// The header line, without its line end.
constexpr std::string_view logHeader =
    "time,recording_s,sweep,event,curve,count,detail,clock,pen_x,prev_pen_x,black_y,red_y,session_ms";
constexpr int logColumnCount = 13;

struct LogRow {
    std::string time;          // wall clock, ISO 8601 with the UTC offset, milliseconds
    double recordingS = 0;     // recording time, pauses excluded
    int sweep = 1;
    std::string event;
    std::string curve;         // "black", "red" or empty
    std::optional<long> count; // that curve's count after the event
    std::string detail;
    // What a replay needs: the time of day of the event's pass (seconds since midnight as
    // the recorder's formulas took it), the pens' columns in that pass and their heights
    // after it.
    double clock = 0;
    int penX = 90;
    int prevPenX = 90;
    double blackY = 390;
    double redY = 390;
    // Milliseconds on the host's monotonic session clock of the event's pass; nothing in
    // logs of 1.1, which lack the column.
    std::optional<long long> sessionMs;
};

// One CSV line ending in CR LF, fields quoted where they must be.
std::string formatLogRow(const LogRow& row);

// A field as CSV writes it: in double quotes (inner ones doubled) when it holds a comma,
// a quote or a line break, or starts or ends with a blank.
std::string csvField(std::string_view text);
// Whether csvField puts the text in quotes.
bool csvNeedsQuotes(std::string_view text);

}  // namespace skv
