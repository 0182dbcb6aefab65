/*
 * Reads a session log from CSV text into checked rows. The file is read whole, cut into records,
 * and each record is turned into a row and compared with the row before it. The first broken rule
 * stops the reading with a LogError that gains the line number and then the file name on its way
 * out. Only an incomplete tail is forgiven: it is noted in the record, and the rows before it are
 * kept.
 */
#include "session/log_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace skv {

namespace {

[[noreturn]] void fail(int line, const std::string& message) {
    throw LogError("line " + std::to_string(line) + ": " + message);
}

// One CSV record from `at`; false when the text ends before the record does (no line end).
// The field strings are kept from record to record, and so is their memory.
bool nextRecord(std::string_view text, std::size_t& at, std::vector<std::string>& fields, int& lines) {
    std::size_t used = 0;
    // Adding a string may move the others, so the caller must go on with the pointer returned
    // here.
    const auto nextField = [&]() -> std::string* {
        if (used == fields.size()) fields.emplace_back();
        fields[used].clear();
        return &fields[used++];
    };
    std::string* field = nextField();
    // `quoted` holds inside the quotes; `wasQuoted` stays set until the next field, to judge what
    // follows the closing quote.
    bool quoted = false, wasQuoted = false, whole = false;
    while (at < text.size() && !whole) {
        const char c = text[at++];
        if (quoted) {
            if (c == '"') {
                // A doubled quote stands for one: "a""b" in quotes is read as a"b.
                if (at < text.size() && text[at] == '"') {
                    *field += '"';
                    ++at;
                } else {
                    quoted = false;
                }
            } else {
                // A line end inside quotes belongs to the field, but is counted so that later line
                // numbers stay right.
                if (c == '\n') ++lines;
                *field += c;
            }
        } else if (c == '"' && field->empty() && !wasQuoted) {
            // A quote opens a field only as its first character; further in, it is plain text.
            quoted = wasQuoted = true;
        } else if (c == ',') {
            field = nextField();
            wasQuoted = false;
        } else if (c == '\n') {
            // Drops the CR of a CR LF ending. After a quoted field the CR was not stored, and one
            // at the end of the quoted text is content.
            if (!field->empty() && field->back() == '\r' && !wasQuoted) field->pop_back();
            ++lines;
            whole = true;
        } else if (c == '\r' && wasQuoted) {
            // the CR of CR LF after a closing quote
        } else {
            // Thrown without a line number, which parseSessionLog adds.
            if (wasQuoted) throw LogError("text after a closing quote");
            *field += c;
        }
    }
    // Drops fields left from a longer record, so that the size is this record's field count.
    fields.resize(used);
    return whole;
}

// The whole text must be one finite number: "12.5" is read, while "12.5s", "nan" and an empty
// field give nothing.
std::optional<double> number(const std::string& text) {
    if (text.empty() || text.size() > 40) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// At most 12 characters, base ten, so "010" is 10 and "1.0" is refused.
std::optional<long> whole(const std::string& text) {
    if (text.empty() || text.size() > 12) return std::nullopt;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + text.size()) return std::nullopt;
    return v;
}

// In the shape, "d" is a digit, "+" is either sign and the rest stands for itself. Only the form
// is checked, not whether a month or hour exists. The fixed length lets figureSession cut out the
// date and time by position.
bool isoTime(const std::string& t) {
    // 2026-12-24T06:55:41.123+01:00
    static const std::string shape = "dddd-dd-ddTdd:dd:dd.ddd+dd:dd";
    if (t.size() != shape.size()) return false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char s = shape[i], c = t[i];
        if (s == 'd' ? (c < '0' || c > '9') : s == '+' ? (c != '+' && c != '-') : c != s) return false;
    }
    return true;
}

// An event not listed here makes the log unreadable, so a new kind of row must be added.
const std::vector<std::string> events = {"start", "response", "marker", "pause",       "resume",        "sweep",
                                         "save",  "save_failed", "save_cancelled", "key", "session_over", "end"};

// Reads the fields by position without looking at their number, so the caller must have compared
// it with the header's.
LogRow toRow(const std::vector<std::string>& f, int line) {
    LogRow row;
    auto need = [&](std::optional<double> v, const char* column) {
        if (!v) fail(line, std::string("the ") + column + " is not a number");
        return *v;
    };
    auto needWhole = [&](std::optional<long> v, const char* column) {
        if (!v) fail(line, std::string("the ") + column + " is not a whole number");
        return *v;
    };
    row.time = f[0];
    if (!isoTime(row.time)) fail(line, "the time '" + f[0] + "' is not of the form 2026-01-31T12:00:00.000+01:00");
    row.recordingS = need(number(f[1]), "recording_s");
    row.sweep = static_cast<int>(needWhole(whole(f[2]), "sweep"));
    row.event = f[3];
    bool known = false;
    for (const auto& e : events) known = known || e == row.event;
    if (!known) fail(line, "unknown event '" + row.event + "'");
    row.curve = f[4];
    if (!row.curve.empty() && row.curve != "black" && row.curve != "red")
        fail(line, "the curve is '" + row.curve + "', not black, red or empty");
    // An empty count leaves the row without one, which is different from a count of 0.
    if (!f[5].empty()) row.count = needWhole(whole(f[5]), "count");
    row.detail = f[6];
    row.clock = need(number(f[7]), "clock");
    row.penX = static_cast<int>(needWhole(whole(f[8]), "pen_x"));
    row.prevPenX = static_cast<int>(needWhole(whole(f[9]), "prev_pen_x"));
    row.blackY = need(number(f[10]), "black_y");
    row.redY = need(number(f[11]), "red_y");
    // A billion seconds is some thirty years of recording.
    if (row.recordingS < 0 || row.recordingS > 1e9 || row.sweep < 1 || row.clock < 0 || row.clock >= 86400)
        fail(line, "a value out of its range");
    if ((row.event == "response" || row.event == "marker") && (row.curve.empty() || !row.count))
        fail(line, "a " + row.event + " without its curve and count");
    return row;
}

// The order a recording makes: one start first, nothing after the end, time never
// going back, sweeps numbered on by their own rows, each response one more.
void checkOrder(const SessionRecord& record, const LogRow& row, int line, std::map<std::string, long>& counts) {
    // Must run before the row is added, since the last row of the record is taken as the one
    // before it.
    if (record.rows.empty()) {
        if (row.event != "start") fail(line, "the log does not begin with its start row");
        if (row.sweep != 1) fail(line, "the start row is not in sweep 1");
        return;
    }
    const LogRow& last = record.rows.back();
    if (row.event == "start") fail(line, "a second start row");
    if (last.event == "end") fail(line, "a row after the end row");
    // Equal times pass, as several events may share one.
    if (row.recordingS < last.recordingS) fail(line, "the recording time goes back (rows out of order)");
    // After a row in sweep 2, a sweep row must say 3 and any other row must say 2.
    if (row.sweep != last.sweep + (row.event == "sweep" ? 1 : 0)) fail(line, "the sweep number does not follow on");
    if (row.event == "response") {
        // A curve not seen yet starts at 0 in the map, so its first response must have count 1.
        // Marker counts are not compared.
        long& count = counts[row.curve];
        if (*row.count != count + 1) fail(line, "the " + row.curve + " count does not follow on");
        count = *row.count;
    }
}

}  // namespace

SessionRecord parseSessionLog(std::string_view text) {
    SessionRecord record;
    std::size_t at = 0;
    std::vector<std::string> fields;
    int line = 1;
    // The header's field count; 0 until the header has been read.
    int header = 0;
    std::map<std::string, long> counts;
    while (at < text.size()) {
        // A record may span lines, so messages name the one it starts on.
        const int first = line;
        bool whole;
        try {
            whole = nextRecord(text, at, fields, line);
        } catch (const LogError& e) {
            fail(first, e.what());
        }
        const bool nulls = std::any_of(fields.begin(), fields.end(),
                                       [](const std::string& f) { return f.find('\0') != std::string::npos; });
        // A power cut can leave the last line short, or a tail of zero bytes.
        // A quote left open runs on to the end: that is no cut-short line but a broken one.
        if (!whole && line > first) fail(first, "a quoted field is not closed");
        // Incomplete means no line end, or zero bytes in the record with nothing but zero bytes
        // after it. Zero bytes followed by other text are an error instead.
        if (!whole || (nulls && text.find_first_not_of('\0', at) == std::string_view::npos)) {
            if (header == 0) fail(first, "not a session log: the header line is incomplete");
            record.tornLine = "line " + std::to_string(first) + " is incomplete (the recording was cut short there) and was skipped";
            break;
        }
        if (nulls) fail(first, "zero bytes inside the log");
        if (header == 0) {
            header = static_cast<int>(fields.size());
            std::string names;
            // Only the leading columns must match; further ones are allowed, but then each row
            // must have them too.
            for (int i = 0; i < std::min(header, logColumnCount); ++i) names += (i ? "," : "") + fields[i];
            if (header < logColumnCount || names != logHeader)
                fail(first, "not a session log of this program (the header is not '" + std::string(logHeader) + "')");
            continue;
        }
        if (static_cast<int>(fields.size()) != header)
            fail(first, std::to_string(fields.size()) + " fields where the header has " + std::to_string(header));
        LogRow row = toRow(fields, first);
        checkOrder(record, row, first, counts);
        record.rows.push_back(std::move(row));
        // Kept in step with the rows: the same index gives a row and the line it began on.
        record.lines.push_back(first);
    }
    if (header == 0) throw LogError("line 1: the log is empty");
    // Also reached when the start row itself was the incomplete line.
    if (record.rows.empty()) throw LogError("line 2: the log has no start row");
    return record;
}

SessionRecord readSessionLog(const std::filesystem::path& file) {
    // Binary, so that line ends and zero bytes reach the parser as they are in the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LogError(file.string() + ": cannot be read");
    std::string text;
    // The last read usually fails for want of a full block, yet has delivered bytes; the count
    // keeps them.
    char block[1 << 16];
    while (in.read(block, sizeof block) || in.gcount() > 0) text.append(block, static_cast<std::size_t>(in.gcount()));
    try {
        return parseSessionLog(text);
    } catch (const LogError& e) {
        throw LogError(file.string() + ": " + e.what());
    }
}

// Looks up one name in the start row's "name=value;name=value" detail. The first match wins; an
// empty value comes back as an empty string, a missing name as nothing.
std::optional<std::string> startField(const LogRow& start, std::string_view name) {
    std::string_view rest = start.detail;
    while (!rest.empty()) {
        // The last field has no ";" after it and runs to the end of the text.
        const std::size_t end = std::min(rest.find(';'), rest.size());
        const std::string_view field = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        // Splits at the first "=", so the value may hold others.
        const std::size_t eq = field.find('=');
        if (eq == std::string_view::npos || field.substr(0, eq) != name) continue;
        std::string value;
        const std::string_view raw = field.substr(eq + 1);
        for (std::size_t i = 0; i < raw.size(); ++i) {
            // One pass, so decoded text is not decoded again: "%253B" gives "%3B", not ";". The
            // step of 2 and the loop's own 1 pass over the three characters.
            if (raw.substr(i, 3) == "%25") value += '%', i += 2;
            else if (raw.substr(i, 3) == "%3B") value += ';', i += 2;
            else value += raw[i];
        }
        return value;
    }
    return std::nullopt;
}

}  // namespace skv
