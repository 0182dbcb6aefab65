/*
 * Turns a timestamp of one fixed 29-character layout into a UTC instant. The separators are
 * checked by position first, then each number is read from its fixed place and held to its range,
 * so a text that fails at either step gives nothing.
 */
#include "session/wall_time.h"

#include <chrono>

namespace skv {

namespace {

std::optional<int> digits(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        // A sign or a space is refused too, so "+7" is no two-digit number.
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::optional<long long> wallClockMs(std::string_view t) {
    // 2026-03-02T10:00:07.000+01:00
    if (t.size() != 29 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' || t[16] != ':' ||
        t[19] != '.' || (t[23] != '+' && t[23] != '-') || t[26] != ':')
        return std::nullopt;
    const auto year = digits(t, 0, 4), month = digits(t, 5, 2), day = digits(t, 8, 2);
    const auto hour = digits(t, 11, 2), minute = digits(t, 14, 2), second = digits(t, 17, 2);
    const auto ms = digits(t, 20, 3), offsetH = digits(t, 24, 2), offsetM = digits(t, 27, 2);
    if (!year || !month || !day || !hour || !minute || !second || !ms || !offsetH || !offsetM) return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                              std::chrono::day(static_cast<unsigned>(*day))};
    // Refuses 30 February; second 60 passes and counts as the next minute's first.
    if (!date.ok() || *hour > 23 || *minute > 59 || *second > 60 || *offsetH > 23 || *offsetM > 59)
        return std::nullopt;
    const long long offset = (*offsetH * 60LL + *offsetM) * 60'000LL * (t[23] == '-' ? -1 : 1);
    const long long local = sys_days(date).time_since_epoch().count() * 86'400'000LL +
                            ((*hour * 60LL + *minute) * 60LL + *second) * 1000LL + *ms;
    // +01:00 is ahead of UTC, so it is taken off: 10:00:07 becomes 09:00:07.
    return local - offset;
}

}  // namespace skv
