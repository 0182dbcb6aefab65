/*
 * Checks the log fields whose form takes more than a run of digits: floats, wall times and times
 * of day. Times are matched against a digit pattern first, and only then are their numbers read at
 * fixed offsets and held to their ranges, so that order must stay. A float counts only if printing
 * it gives the same text back. For row after row, LogTimeCheck remembers the last good day and
 * offset and checks just the time between them.
 */
#include "readers/rows/log_fields.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/devices/session_clock.h"

namespace skv {

namespace {

// The number of `width` digits at `at`.
int number(std::string_view text, std::size_t at, std::size_t width) {
    // Checks nothing itself: without a matching shape first, a non-digit would give a wrong value
    // and a short text would be read past its end.
    int v = 0;
    for (std::size_t i = at; i < at + width; ++i) v = v * 10 + (text[i] - '0');
    return v;
}

// Digits where `shape` has 'd', the same character elsewhere.
bool shaped(std::string_view text, std::string_view shape) {
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (shape[i] == 'd' ? !fields::isDigit(c) : c != shape[i]) return false;
    }
    return true;
}

bool clockFields(std::string_view text, std::size_t at) {
    return number(text, at, 2) < 24 && number(text, at + 3, 2) < 60 && number(text, at + 6, 2) < 60;
}

}  // namespace

std::optional<Single> fields::writtenSingle(std::string_view text) {
    // The longest "%.9g" of a float: "-1.23456789e+38".
    if (text.empty() || text.size() > 15) return std::nullopt;
    for (char c : text)
        if (!(fields::isDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e')) return std::nullopt;
    const std::string copy(text);
    char* end = nullptr;
    const double v = std::strtod(copy.c_str(), &end);
    // The bound is the largest float. Casting a double beyond it is undefined, so "1e300", finite
    // as a double, has to stop here.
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
    // Shorter texts stop at the first two tests, before t[23] and substr(24) could reach past
    // their end.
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
    // For 10:00:07.000+01:00 the offset is 3600000 ms, and taking it from the local time gives
    // 09:00:07 UTC.
    const std::int64_t offset = (number(t, 24, 2) * 60LL + number(t, 27, 2)) * 60'000 * (t[23] == '-' ? -1 : 1);
    return LogTime{local - offset, offset};
}

// A remainder keeps its dividend's sign, so times before 1970 need a day added: -1 ms becomes
// 86399999.
std::int64_t LogTime::msOfDay() const { return ((utcMs + offsetMs) % msPerDay + msPerDay) % msPerDay; }

bool LogTimeCheck::operator()(std::string_view t) {
    constexpr std::size_t dayLength = 10, offsetAt = 23;
    if (known_ && t.size() == 29 && t.substr(0, dayLength) == std::string_view(day_, dayLength) &&
        t.substr(offsetAt) == std::string_view(offset_, sizeof offset_))
        return shaped(t.substr(dayLength, offsetAt - dayLength), "Tdd:dd:dd.ddd") && clockFields(t, 11);
    // A failed check clears known_, so the next row gets the full check again rather than a
    // comparison with an older day.
    known_ = isLogTime(t);
    if (known_) {
        t.copy(day_, dayLength);
        t.copy(offset_, sizeof offset_, offsetAt);
    }
    return known_;
}

bool isTimeOfDay(std::string_view text) { return shaped(text, "dd:dd:dd.dd") && clockFields(text, 0); }

}  // namespace skv
