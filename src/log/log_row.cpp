/*
 * Builds a CSV line by appending a row's fields in the order of logHeader. Only detail passes
 * through csvField, so time, event and curve must hold nothing that needs quotes.
 */
#include "log/log_row.h"

#include <cstdio>

namespace skv {

namespace {

std::string number(const char* format, double value) {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

bool csvNeedsQuotes(std::string_view text) {
    return text.find_first_of(",\"\r\n") != std::string_view::npos ||
           (!text.empty() && (text.front() == ' ' || text.back() == ' '));
}

std::string csvField(std::string_view text) {
    if (!csvNeedsQuotes(text)) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        // An inner quote is written twice, so a"b becomes "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

std::string formatLogRow(const LogRow& row) {
    std::string line;
    line.reserve(160);
    line += row.time;
    line += ',' + number("%.3f", row.recordingS);
    line += ',' + std::to_string(row.sweep);
    line += ',' + row.event;
    line += ',' + row.curve;
    line += ',';
    // Without a count the field stays empty, but its comma is already written, so the later
    // columns keep their places.
    if (row.count) line += std::to_string(*row.count);
    line += ',' + csvField(row.detail);
    line += ',' + number("%.3f", row.clock);
    line += ',' + std::to_string(row.penX);
    line += ',' + std::to_string(row.prevPenX);
    // Nine significant digits give a single-precision height back exactly.
    line += ',' + number("%.9g", row.blackY);
    line += ',' + number("%.9g", row.redY);
    line += ',';
    if (row.sessionMs) line += std::to_string(*row.sessionMs);
    line += "\r\n";
    return line;
}

}  // namespace skv
