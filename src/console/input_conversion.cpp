#include "console/input_conversion.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <system_error>

#include "console/basic_numbers.h"
#include "console/runtime_error.h"

namespace skv {

namespace {

constexpr std::uint32_t wordLimit = 0x10000;

bool isSkippable(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::size_t skipBlanks(std::string_view line, std::size_t pos) {
    while (pos < line.size() && isSkippable(line[pos])) ++pos;
    return pos;
}

bool onlyBlanksFrom(std::string_view line, std::size_t pos) {
    return skipBlanks(line, pos) == line.size();
}

// A decimal constant as typed: its mantissa digits without the point, and where the point
// stands among them once the exponent has moved it. Kept as text so that rounding works on
// the exact value, not on a double that has already rounded it once.
struct DecimalConstant {
    bool negative = false;
    std::string digits;
    std::int64_t pointAt = 0;
};

struct Cursor {
    std::string_view line;
    std::size_t pos;

    bool atEnd() const { return pos >= line.size(); }
    char peek() const { return atEnd() ? '\0' : line[pos]; }
};

// A typed exponent may be any length. Past the mantissa's own length plus 400 decades
// every mantissa gives overflow (or 0) for a double, let alone a single, so saturating there
// changes no result and keeps the arithmetic well away from the int64 limits.
std::optional<std::int64_t> scanExponent(Cursor& at, std::int64_t limit) {
    bool negative = false;
    if (at.peek() == '+' || at.peek() == '-') {
        negative = at.peek() == '-';
        ++at.pos;
    }
    if (!isDigit(at.peek())) return std::nullopt;
    std::int64_t value = 0;
    while (isDigit(at.peek())) {
        int digit = at.peek() - '0';
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
        ++at.pos;
    }
    return negative ? -value : value;
}

std::optional<DecimalConstant> scanDecimal(Cursor& at) {
    DecimalConstant constant;
    if (at.peek() == '+' || at.peek() == '-') {
        constant.negative = at.peek() == '-';
        ++at.pos;
    }
    while (isDigit(at.peek())) constant.digits += at.line[at.pos++];
    auto beforePoint = static_cast<std::int64_t>(constant.digits.size());
    if (at.peek() == '.') {
        ++at.pos;
        while (isDigit(at.peek())) constant.digits += at.line[at.pos++];
    }
    if (constant.digits.empty()) return std::nullopt;
    std::int64_t exponent = 0;
    if (char letter = upper(at.peek()); letter == 'E' || letter == 'D') {
        ++at.pos;
        auto scanned = scanExponent(at, static_cast<std::int64_t>(constant.digits.size()) + 400);
        if (!scanned) return std::nullopt;
        exponent = *scanned;
    }
    constant.pointAt = beforePoint + exponent;
    return constant;
}

// The digit's value in the base, or -1 when it is none.
int digitIn(char c, int base) {
    char letter = upper(c);
    int value = isDigit(c) ? c - '0' : (letter >= 'A' && letter <= 'Z') ? letter - 'A' + 10 : base;
    return value < base ? value : -1;
}

// &H hex, &O or & octal. Counts no further than one past 16 bits, so that any number of
// digits is safe and still reads as too wide.
std::optional<std::uint32_t> scanAmpersand(Cursor& at) {
    ++at.pos;
    int base = 8;
    if (upper(at.peek()) == 'H') {
        base = 16;
        ++at.pos;
    } else if (upper(at.peek()) == 'O') {
        ++at.pos;
    }
    if (digitIn(at.peek(), base) < 0) return std::nullopt;
    std::uint32_t value = 0;
    for (int digit; (digit = digitIn(at.peek(), base)) >= 0; ++at.pos) {
        value = value >= wordLimit
                    ? wordLimit
                    : value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
    }
    return value;
}

std::optional<double> wordValue(std::uint32_t word) {
    if (word >= wordLimit) return std::nullopt;
    return word >= 0x8000 ? static_cast<double>(word) - wordLimit : static_cast<double>(word);
}

std::int64_t firstNonZero(const std::string& digits) {
    auto found = digits.find_first_not_of('0');
    return found == std::string::npos ? -1 : static_cast<std::int64_t>(found);
}

// Hands toInt16 a double that rounds exactly as the typed value does: the whole part as it
// is, the fraction only as what matters to rounding (none, below a half, a half, above), so
// that 2.50000000000000000001 still gives 3 where a parsed double would say 2.5.
std::optional<double> toInt16Value(const DecimalConstant& constant) {
    std::int64_t first = firstNonZero(constant.digits);
    if (first < 0) return 0.0;
    // 100000 and up overflow however the fraction rounds.
    if (constant.pointAt - first > 5) return std::nullopt;
    auto n = static_cast<std::int64_t>(constant.digits.size());
    auto digitAt = [&](std::int64_t i) {
        return i >= 0 && i < n ? constant.digits[static_cast<std::size_t>(i)] - '0' : 0;
    };
    double whole = 0;
    for (std::int64_t i = first; i < constant.pointAt; ++i) whole = whole * 10 + digitAt(i);
    int leading = digitAt(constant.pointAt);
    bool restNonZero = false;
    for (auto i = std::max(constant.pointAt + 1, first); i < n && !restNonZero; ++i) {
        restNonZero = digitAt(i) != 0;
    }
    double fraction = 0;
    if (leading > 5 || (leading == 5 && restNonZero)) fraction = 0.75;
    else if (leading == 5) fraction = 0.5;
    else if (leading > 0 || restNonZero) fraction = 0.25;
    double value = constant.negative ? -(whole + fraction) : whole + fraction;
    try {
        return toInt16(value);
    } catch (const RunTimeError&) {
        return std::nullopt;
    }
}

// Straight from the decimal text to the nearest float: going through a double first would
// round twice and can miss by one unit in the last place.
std::optional<double> toSingleValue(const DecimalConstant& constant) {
    auto n = static_cast<std::int64_t>(constant.digits.size());
    std::string text = constant.digits + 'e' + std::to_string(constant.pointAt - n);
    Single value = 0;
    auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    if (parsed.ec == std::errc::result_out_of_range) {
        // A whole part means too large; otherwise it was too small and reads as 0.
        if (firstNonZero(constant.digits) < constant.pointAt) return std::nullopt;
        return 0.0;
    }
    if (constant.negative && value != 0) value = -value;
    return value;
}

bool isSuffix(char c) { return c == '%' || c == '&' || c == '!' || c == '#'; }

NumberResult redo() { return {ConversionStatus::redo, 0.0}; }

NumberResult fromValue(std::optional<double> value) {
    if (!value) return {ConversionStatus::overflow, 0.0};
    return {ConversionStatus::ok, *value};
}

}  // namespace

NumberResult convertNumber(std::string_view line, NumberKind kind) {
    Cursor at{line, skipBlanks(line, 0)};
    if (at.atEnd()) return {ConversionStatus::ok, 0.0};

    std::optional<std::uint32_t> word;
    std::optional<DecimalConstant> constant;
    if (at.peek() == '&') {
        word = scanAmpersand(at);
        if (!word) return redo();
    } else {
        constant = scanDecimal(at);
        if (!constant) return redo();
    }
    if (isSuffix(at.peek())) ++at.pos;
    if (!onlyBlanksFrom(line, at.pos)) return redo();

    if (word) return fromValue(wordValue(*word));
    return fromValue(kind == NumberKind::int16 ? toInt16Value(*constant)
                                               : toSingleValue(*constant));
}

TextResult convertText(std::string_view line) {
    std::size_t start = skipBlanks(line, 0);
    if (start < line.size() && line[start] == '"') {
        std::size_t close = line.find('"', start + 1);
        if (close == std::string_view::npos) {
            return {ConversionStatus::ok, std::string(line.substr(start + 1))};
        }
        if (!onlyBlanksFrom(line, close + 1)) return {ConversionStatus::redo, {}};
        return {ConversionStatus::ok, std::string(line.substr(start + 1, close - start - 1))};
    }
    if (line.find(',', start) != std::string_view::npos) return {ConversionStatus::redo, {}};
    std::size_t end = line.size();
    while (end > start && isSkippable(line[end - 1])) --end;
    return {ConversionStatus::ok, std::string(line.substr(start, end - start))};
}

}  // namespace skv
