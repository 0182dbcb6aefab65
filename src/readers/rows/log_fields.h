// The session log's fields read back in exactly the forms the log writer gives them and
// nothing else: a reader that takes " 5", "0x5p0", "1e300" or "4294967386" would read a
// value the recorder never had. Each gives nothing for a text not in its form.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/basic_numbers.h"

namespace skv {

// Inline, the few that every row has several of, so that a row's fields are read without a
// call each.
namespace fields {

inline bool isDigit(char c) { return static_cast<unsigned char>(c) - unsigned{'0'} < 10; }

// Digits with no leading zero, that fit in 18 of them; checked and read in one pass.
inline std::optional<long long> plainDigits(std::string_view text) {
    if (text.empty() || text.size() > 18 || (text.size() > 1 && text[0] == '0')) return std::nullopt;
    long long v = 0;
    for (char c : text) {
        if (!isDigit(c)) return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// A value of singleField that is no whole number.
std::optional<Single> writtenSingle(std::string_view text);

}  // namespace fields

// A whole number as std::to_string writes it ("0", "-12"; no sign "+", no leading zeros,
// no "-0"), within [min, max].
inline std::optional<long long> wholeField(std::string_view text, long long min, long long max) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::optional<long long> v = fields::plainDigits(negative ? text.substr(1) : text);
    if (!v || (negative && *v == 0)) return std::nullopt;
    const long long value = negative ? -*v : *v;
    if (value < min || value > max) return std::nullopt;
    return value;
}

// Seconds with three decimals as "%.3f" writes a whole number of milliseconds ("0.000",
// "86399.999"), as those milliseconds; at most `maxMs`.
inline std::optional<long long> millisecondsField(std::string_view text, long long maxMs) {
    if (text.size() < 4 || text[text.size() - 4] != '.') return std::nullopt;
    const std::size_t point = text.size() - 4;
    int fraction = 0;
    for (std::size_t i = point + 1; i < text.size(); ++i) {
        if (!fields::isDigit(text[i])) return std::nullopt;
        fraction = fraction * 10 + (text[i] - '0');
    }
    const std::optional<long long> whole = fields::plainDigits(text.substr(0, point));
    if (!whole || *whole > maxMs / 1000) return std::nullopt;
    const long long ms = *whole * 1000 + fraction;
    if (ms > maxMs) return std::nullopt;
    return ms;
}

// A single-precision value as "%.9g" writes it ("390", "-1.5", "1.00000002e+20"), into
// `value`; false for any other text. (The reader's form: no optional to pass the value
// through, which costs a reader of two heights a row a stall on each.)
inline bool readSingle(std::string_view text, Single& value) {
    // Whole numbers that a float holds exactly are written as plain integers: the pens'
    // heights nearly always, and much quicker to check than by writing them again.
    constexpr long long exactWhole = 1 << 24;
    if (const auto whole = wholeField(text, -exactWhole, exactWhole)) {
        value = static_cast<Single>(*whole);
        return true;
    }
    const std::optional<Single> written = fields::writtenSingle(text);
    if (written) value = *written;
    return written.has_value();
}

// The same as an optional.
inline std::optional<Single> singleField(std::string_view text) {
    Single value = 0;
    if (!readSingle(text, value)) return std::nullopt;
    return value;
}

// A wall time as the log writes it, 2026-03-02T10:00:07.000+01:00: a real date and time
// with an offset of less than a day.
struct LogTime {
    std::int64_t utcMs = 0;      // milliseconds since 1970-01-01T00:00:00Z
    std::int64_t offsetMs = 0;   // the local time's lead on UTC
    // Milliseconds since the local midnight.
    std::int64_t msOfDay() const;
};
std::optional<LogTime> logTime(std::string_view text);
inline bool isLogTime(std::string_view text) { return logTime(text).has_value(); }

// isLogTime for row after row, which nearly always share their day and offset: the
// calendar is asked only when those change.
class LogTimeCheck {
public:
    bool operator()(std::string_view text);

private:
    bool known_ = false;  // day_ and offset_ are those of a time that was one
    char day_[10] = {};
    char offset_[6] = {};
};

// A time of day as the start row gives it, HH:MM:SS.CC.
bool isTimeOfDay(std::string_view text);

}  // namespace skv
