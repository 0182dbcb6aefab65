/*
 * Turns numbers into decimal text by way of whole numbers scaled by a power of ten. Fractions are
 * rounded in integers by fractionScaled, doubles by decimalScaled, and scaledText places the
 * point; milliseconds have a direct path of their own.
 */
#include "readers/timeline/decimal_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace skv {

namespace {

__int128 powerOfTen(int places) {
    __int128 p = 1;
    for (int i = 0; i < places; ++i) p *= 10;
    return p;
}

}  // namespace

// Digits are gathered backwards and padded past the point: 5 with 2 places becomes 005, then 0.05.
std::string scaledText(__int128 scaled, int places) {
    const bool negative = scaled < 0;
    __int128 v = negative ? -scaled : scaled;
    std::string digits;
    do {
        digits += static_cast<char>('0' + static_cast<int>(v % 10));
        v /= 10;
    } while (v > 0);
    while (static_cast<int>(digits.size()) <= places) digits += '0';
    std::reverse(digits.begin(), digits.end());
    if (places > 0) digits.insert(digits.end() - places, '.');
    return negative ? "-" + digits : digits;
}

void appendSecondsFixed(std::string& out, long long ms) {
    if (ms < 0) out += '-';
    // Negating as unsigned also holds for the smallest long long, whose magnitude does not fit the
    // signed type.
    const unsigned long long magnitude = ms < 0 ? 0ULL - static_cast<unsigned long long>(ms) : static_cast<unsigned long long>(ms);
    char digits[24];
    const auto whole = std::to_chars(digits, digits + sizeof digits, magnitude / 1000);
    out.append(digits, whole.ptr);
    const auto rest = static_cast<unsigned>(magnitude % 1000);
    const char fraction[4] = {'.', static_cast<char>('0' + rest / 100), static_cast<char>('0' + rest / 10 % 10),
                              static_cast<char>('0' + rest % 10)};
    out.append(fraction, 4);
}

std::string secondsFixed(long long ms) {
    std::string text;
    appendSecondsFixed(text, ms);
    return text;
}

std::string secondsText(long long ms) {
    // 1500 gives 1.500, then 1.5; 2000 gives 2.000, then 2. The point stops the trimming, so 10
    // keeps its zero.
    std::string text = secondsFixed(ms);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

__int128 fractionScaled(__int128 num, __int128 den, int places) {
    const bool negative = (num < 0) != (den < 0);
    const __int128 a = (num < 0 ? -num : num) * powerOfTen(places), b = den < 0 ? -den : den;
    // Rounds halves away from zero: 1/8 at 2 places is (200 + 8) / 16 = 13, so 0.13. The
    // denominator must not be 0.
    const __int128 rounded = (2 * a + b) / (2 * b);
    return negative ? -rounded : rounded;
}

std::string fractionText(__int128 num, __int128 den, int places) {
    return scaledText(fractionScaled(num, den, places), places);
}

long long decimalScaled(double value, int places) {
    const double scaled = std::fabs(value) * std::pow(10.0, places);
    // The small nudge lifts halves that binary stores just too low: 1.005 at 2 places gives 101,
    // not 100.
    const auto rounded = static_cast<long long>(std::floor(scaled + 0.5 + 1e-9 * std::max(1.0, scaled)));
    return value < 0 ? -rounded : rounded;
}

std::string decimalText(double value, int places) { return scaledText(decimalScaled(value, places), places); }

}  // namespace skv
