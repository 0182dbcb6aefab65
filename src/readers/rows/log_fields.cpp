#include "readers/rows/log_fields.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/devices/session_clock.h"

namespace skv {

namespace {

bool digits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Digits with no leading zero, that fit in 18 of them.
std::optional<long long> plainDigits(std::string_view text) {
    if (!digits(text) || text.size() > 18 || (text.size() > 1 && text[0] == '0')) return std::nullopt;
    long long v = 0;
    for (char c : text) v = v * 10 + (c - '0');
    return v;
}

// The number of `width` digits at `at`.
int number(std::string_view text, std::size_t at, std::size_t width) {
    int v = 0;
    for (std::size_t i = at; i < at + width; ++i) v = v * 10 + (text[i] - '0');
    return v;
}

// Digits where `shape` has 'd', the same character elsewhere.
bool shaped(std::string_view text, std::string_view shape) {
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (shape[i] == 'd' ? (c < '0' || c > '9') : c != shape[i]) return false;
    }
    return true;
}

bool clockFields(std::string_view text, std::size_t at) {
    return number(text, at, 2) < 24 && number(text, at + 3, 2) < 60 && number(text, at + 6, 2) < 60;
}

}  // namespace

std::optional<long long> wholeField(std::string_view text, long long min, long long max) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::optional<long long> v = plainDigits(negative ? text.substr(1) : text);
    if (!v || (negative && *v == 0)) return std::nullopt;
    const long long value = negative ? -*v : *v;
    if (value < min || value > max) return std::nullopt;
    return value;
}

std::optional<long long> millisecondsField(std::string_view text, long long maxMs) {
    const std::size_t point = text.size() >= 4 ? text.size() - 4 : std::string_view::npos;
    if (point == std::string_view::npos || text[point] != '.' || !digits(text.substr(point + 1))) return std::nullopt;
    const std::optional<long long> whole = plainDigits(text.substr(0, point));
    if (!whole || *whole > maxMs / 1000) return std::nullopt;
    const long long ms = *whole * 1000 + number(text, point + 1, 3);
    if (ms > maxMs) return std::nullopt;
    return ms;
}

std::optional<Single> singleField(std::string_view text) {
    // Whole numbers that a float holds exactly are written as plain integers: the pens'
    // heights nearly always, and much quicker to check than by writing them again.
    constexpr long long exactWhole = 1 << 24;
    if (const auto whole = wholeField(text, -exactWhole, exactWhole)) return static_cast<Single>(*whole);
    // The longest "%.9g" of a float: "-1.23456789e+38".
    if (text.empty() || text.size() > 15) return std::nullopt;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e')) return std::nullopt;
    const std::string copy(text);
    char* end = nullptr;
    const double v = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(v) || std::fabs(v) > 3.4028234663852886e38)
        return std::nullopt;
    const Single single = static_cast<Single>(v);
    // Written again it must give the same text: that rules out every other spelling.
    char again[32];
    std::snprintf(again, sizeof again, "%.9g", static_cast<double>(single));
    if (text != again) return std::nullopt;
    return single;
}

std::optional<LogTime> logTime(std::string_view t) {
    if (!shaped(t.substr(0, 23), "dddd-dd-ddTdd:dd:dd.ddd") || t.size() != 29 || (t[23] != '+' && t[23] != '-') ||
        !shaped(t.substr(24), "dd:dd"))
        return std::nullopt;
    const std::chrono::year_month_day day{std::chrono::year{number(t, 0, 4)},
                                          std::chrono::month{static_cast<unsigned>(number(t, 5, 2))},
                                          std::chrono::day{static_cast<unsigned>(number(t, 8, 2))}};
    if (!day.ok() || !clockFields(t, 11) || number(t, 24, 2) >= 24 || number(t, 27, 2) >= 60) return std::nullopt;
    const std::int64_t local = std::int64_t{std::chrono::sys_days{day}.time_since_epoch().count()} * msPerDay +
                               ((number(t, 11, 2) * 60LL + number(t, 14, 2)) * 60 + number(t, 17, 2)) * 1000 +
                               number(t, 20, 3);
    const std::int64_t offset = (number(t, 24, 2) * 60LL + number(t, 27, 2)) * 60'000 * (t[23] == '-' ? -1 : 1);
    return LogTime{local - offset, offset};
}

std::int64_t LogTime::msOfDay() const { return ((utcMs + offsetMs) % msPerDay + msPerDay) % msPerDay; }

bool isTimeOfDay(std::string_view text) { return shaped(text, "dd:dd:dd.dd") && clockFields(text, 0); }

}  // namespace skv
