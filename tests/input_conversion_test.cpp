#include "console/input_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace skv {
namespace {

constexpr auto ok = ConversionStatus::ok;
constexpr auto redo = ConversionStatus::redo;
constexpr auto overflow = ConversionStatus::overflow;
constexpr auto int16 = NumberKind::int16;
constexpr auto single = NumberKind::single;

const char* statusName(ConversionStatus status) {
    switch (status) {
        case ConversionStatus::ok: return "ok";
        case ConversionStatus::redo: return "redo";
        case ConversionStatus::overflow: return "overflow";
    }
    return "?";
}

// Shows control bytes and code page bytes so a failing row can be told apart.
std::string visible(const std::string& line) {
    if (line.size() > 60) {
        return visible(line.substr(0, 30)) + "... (" + std::to_string(line.size()) + " bytes)";
    }
    std::string out = "\"";
    for (unsigned char c : line) {
        if (c >= 32 && c < 127) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out + "\"";
}

struct NumberCase {
    std::string line;
    NumberKind kind;
    ConversionStatus status;
    double value;  // 0 unless ok
};

double asSingle(float value) { return static_cast<double>(value); }

TEST(ConvertNumber, GivesTheValueOfTheKindOrTheReasonToAskAgain) {
    const std::vector<NumberCase> cases = {
        // The answers to the two run-setting questions.
        {"60", single, ok, 60},
        {" 60 ", single, ok, 60},
        {"\t\n60\t\n", single, ok, 60},
        {"60", int16, ok, 60},
        {"-3", int16, ok, -3},
        {"+7", int16, ok, 7},
        {"", int16, ok, 0},
        {"", single, ok, 0},
        {"   ", single, ok, 0},

        // 16-bit rounding is half to even, decided on the typed value, not on a double of it.
        {"2.5", int16, ok, 2},
        {"3.5", int16, ok, 4},
        {"-2.5", int16, ok, -2},
        {"-.5", int16, ok, 0},
        {"0.5", int16, ok, 0},
        {"2.4999", int16, ok, 2},
        {"2.5001", int16, ok, 3},
        {".049e2", int16, ok, 5},
        {"2.50000000000000000001", int16, ok, 3},
        {"32767.4999999999999999999", int16, ok, 32767},

        // The 16-bit range, at its edges.
        {"32767", int16, ok, 32767},
        {"32767.49", int16, ok, 32767},
        {"32767.5", int16, overflow, 0},
        {"40000", int16, overflow, 0},
        {"-32768", int16, ok, -32768},
        {"-32768.5", int16, ok, -32768},
        {"-32768.50000000000000001", int16, overflow, 0},
        {"-32769", int16, overflow, 0},
        {"1e5", int16, overflow, 0},
        {"1e39", int16, overflow, 0},

        // Single: the nearest float to the typed value, overflow beyond the range, 0 below it.
        {"0.1", single, ok, asSingle(0.1f)},
        {"-.5", single, ok, -0.5},
        {"5.", single, ok, 5},
        {"2.5", single, ok, 2.5},
        {"123456789012345678901234567890", single, ok, asSingle(1.2345678901234567890e29f)},
        // Just above the half between 1 and the next float: through a double it would tie
        // and round down to 1.
        {"1.0000000596046447753906251", single, ok, 1 + std::ldexp(1.0, -23)},
        {"3.4e38", single, ok, asSingle(3.4e38f)},
        {"-3.4e38", single, ok, asSingle(-3.4e38f)},
        {"1e39", single, overflow, 0},
        {"-1e39", single, overflow, 0},
        {"1e-50", single, ok, 0},
        {"-1e-50", single, ok, 0},

        // Exponents: E or D, either case, signed or not.
        {"1E3", single, ok, 1000},
        {"1D2", int16, ok, 100},
        {"1d+2", single, ok, 100},
        {"25e-1", int16, ok, 2},
        {"1e-2", single, ok, asSingle(0.01f)},

        // Exponents too long for any integer saturate instead of wrapping round.
        {"1e99999999999", single, overflow, 0},
        {"1e99999999999999999999999999", int16, overflow, 0},
        {"1e-99999999999", single, ok, 0},
        {"1e-99999999999999999999999999", int16, ok, 0},
        {"0e99999999999", single, ok, 0},
        {"0e99999999999", int16, ok, 0},
        // A long mantissa moves the point as far as its exponent does.
        {"0." + std::string(20000, '0') + "1e20001", single, ok, 1},
        {"0." + std::string(20000, '0') + "1e20001", int16, ok, 1},
        {"1" + std::string(20000, '0') + "e-20000", int16, ok, 1},
        {std::string(300, '0') + "1", int16, ok, 1},

        // &H hex and &O or & octal are 16-bit words, whatever the kind.
        {"&HFF", int16, ok, 255},
        {"&hff", single, ok, 255},
        {"&O17", int16, ok, 15},
        {"&o17", single, ok, 15},
        {"&17", int16, ok, 15},
        {"&H7FFF", int16, ok, 32767},
        {"&H8000", int16, ok, -32768},
        {"&HFFFF", int16, ok, -1},
        {"&HFFFF", single, ok, -1},
        {"&177777", int16, ok, -1},
        {"&H0000000000FF", int16, ok, 255},
        {"&H10000", int16, overflow, 0},
        {"&H10000", single, overflow, 0},
        {"&200000", single, overflow, 0},
        {"&H" + std::string(1000, 'F'), int16, overflow, 0},

        // One type suffix, which changes nothing.
        {"5%", int16, ok, 5},
        {"5!", int16, ok, 5},
        {"5#", int16, ok, 5},
        {"5&", int16, ok, 5},
        {"2.5%", single, ok, 2.5},
        {"&H10&", int16, ok, 16},

        // Anything but one constant is typed again; syntax is judged before the range.
        {"12,5", int16, redo, 0},
        {"12,", int16, redo, 0},
        {",", single, redo, 0},
        {"12abc", int16, redo, 0},
        {"99999abc", int16, redo, 0},
        {"abc", single, redo, 0},
        {"1.2.3", single, redo, 0},
        {"--1", int16, redo, 0},
        {"+-1", int16, redo, 0},
        {"+", int16, redo, 0},
        {"-", single, redo, 0},
        {".", single, redo, 0},
        {"1e", single, redo, 0},
        {"1e+", single, redo, 0},
        {"e5", single, redo, 0},
        {"1 2", int16, redo, 0},
        {"- 1", int16, redo, 0},
        {"5 %", int16, redo, 0},
        {"5%%", int16, redo, 0},
        {"5%e3", single, redo, 0},
        {"&", int16, redo, 0},
        {"&H", int16, redo, 0},
        {"&O", int16, redo, 0},
        {"&8", int16, redo, 0},
        {"&O9", int16, redo, 0},
        {"&H1G", int16, redo, 0},
        {"&H1.5", single, redo, 0},
        {"-&H1", int16, redo, 0},
        {"1\r", int16, redo, 0},
        {std::string("1\0", 2), int16, redo, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(visible(row.line) + (row.kind == int16 ? " int16" : " single"));
        NumberResult result = convertNumber(row.line, row.kind);
        EXPECT_STREQ(statusName(result.status), statusName(row.status));
        EXPECT_EQ(result.value, row.value);
        EXPECT_FALSE(std::signbit(result.value) && result.value == 0) << "negative zero";
    }
}

struct TextCase {
    std::string line;
    ConversionStatus status;
    std::string text;  // empty unless ok
};

TEST(ConvertText, TakesOneFieldQuotedOrNot) {
    const std::vector<TextCase> cases = {
        {"my pic", ok, "my pic"},
        {"  my pic  ", ok, "my pic"},
        {"\t\nmy pic\t\n ", ok, "my pic"},
        {"My Pic", ok, "My Pic"},
        {"", ok, ""},
        {"   ", ok, ""},
        {"\x86\x9B\x91", ok, "\x86\x9B\x91"},
        {" \xFF\x80 ", ok, "\xFF\x80"},
        {"ab\"c", ok, "ab\"c"},
        {std::string(1000, 'a'), ok, std::string(1000, 'a')},

        // A comma starts a second value.
        {"x,y", redo, ""},
        {"x,", redo, ""},
        {",", redo, ""},

        // Between quotes everything is kept, commas and blanks too.
        {"\"x,y\"", ok, "x,y"},
        {"  \" x,y \"  ", ok, " x,y "},
        {"\"\"", ok, ""},
        {"\"abc", ok, "abc"},
        {"\"abc  ", ok, "abc  "},
        {"\"", ok, ""},

        // After the closing quote only blanks may follow.
        {"\"x\",y", redo, ""},
        {"\"x\"y", redo, ""},
        {"\"a\"b\"", redo, ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(visible(row.line));
        TextResult result = convertText(row.line);
        EXPECT_STREQ(statusName(result.status), statusName(row.status));
        EXPECT_EQ(visible(result.text), visible(row.text));
    }
}

}  // namespace
}  // namespace skv
