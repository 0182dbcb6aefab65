#include "console/basic_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "console/runtime_error.h"

namespace skv {

double roundHalfEven(double value) {
    double whole = std::floor(value);
    double fraction = value - whole;
    if (fraction > 0.5) return whole + 1;
    if (fraction < 0.5) return whole;
    return std::fmod(whole, 2.0) == 0 ? whole : whole + 1;
}

Single toSingle(double value) {
    if (std::isnan(value)) raiseError(ErrorCode::overflow);
    auto stored = static_cast<Single>(value);
    if (std::isinf(stored)) raiseError(ErrorCode::overflow);
    return stored;
}

std::int16_t toInt16(double value) {
    if (std::isnan(value)) raiseError(ErrorCode::overflow);
    double rounded = roundHalfEven(value);
    if (rounded < -32768.0 || rounded > 32767.0) raiseError(ErrorCode::overflow);
    return static_cast<std::int16_t>(rounded);
}

std::int32_t toPixel(double value) {
    constexpr double limit = 1 << 29;  // keeps line maths inside 64 bits
    if (std::isnan(value)) return 0;
    double rounded = roundHalfEven(value);
    if (rounded < -limit) return static_cast<std::int32_t>(-limit);
    if (rounded > limit) return static_cast<std::int32_t>(limit);
    return static_cast<std::int32_t>(rounded);
}

std::string integerText(std::int64_t value) {
    std::string digits = std::to_string(value < 0 ? -static_cast<std::uint64_t>(value)
                                                  : static_cast<std::uint64_t>(value));
    return (value < 0 ? "-" : " ") + digits;
}

namespace {

// The magnitude as at most 7 significant digits D (trailing zeros dropped) and an
// exponent e with magnitude = D x 10^e. An eighth digit of 5 or more rounds up.
void sevenDigits(double magnitude, std::string& digits, int& exponent) {
    if (magnitude == 0) {
        digits = "0";
        exponent = 0;
        return;
    }
    char text[64];
    // Far more digits than a single holds, so the eighth is the true one.
    std::snprintf(text, sizeof text, "%.40e", magnitude);
    std::string all;
    all += text[0];
    const char* p = text + 2;
    while (*p != 'e') all += *p++;
    int decimalExponent = std::atoi(p + 1);  // magnitude = all[0].all[1..] x 10^decimalExponent
    std::string kept = all.substr(0, 7);
    if (all[7] >= '5') {
        int i = 6;
        while (i >= 0 && kept[i] == '9') kept[i--] = '0';
        if (i < 0) {
            kept.insert(kept.begin(), '1');
            kept.pop_back();
            ++decimalExponent;
        } else {
            ++kept[i];
        }
    }
    while (kept.size() > 1 && kept.back() == '0') kept.pop_back();
    digits = kept;
    exponent = decimalExponent - static_cast<int>(kept.size()) + 1;
}

}  // namespace

std::string formatSingle(Single value) {
    // A whole number of up to seven digits is its digits: the status line's every pass.
    const double whole = static_cast<double>(value);
    if (std::fabs(whole) < 1e7 && whole == std::floor(whole)) return integerText(static_cast<std::int64_t>(whole));
    std::string out = value < 0 ? "-" : " ";
    std::string d;
    int e = 0;
    sevenDigits(std::fabs(static_cast<double>(value)), d, e);
    int n = static_cast<int>(d.size());
    if (std::abs(e) > 7 || n + e > 7) {
        int shown = e + n - 1;
        out += d[0];
        if (n > 1) out.append(".").append(d, 1);
        char tail[16];
        std::snprintf(tail, sizeof tail, "E%c%02d", shown < 0 ? '-' : '+', std::abs(shown));
        out += tail;
    } else if (n + e <= 0) {
        out.append(".").append(static_cast<size_t>(-(n + e)), '0').append(d);
    } else {
        out += d.substr(0, static_cast<size_t>(std::min(n, n + e)));
        if (e > 0) out += std::string(static_cast<size_t>(e), '0');
        if (n + e < n) out.append(".").append(d, static_cast<size_t>(n + e));
    }
    return out;
}

}  // namespace skv
