// Every figure the log's readers print goes through one rounding rule: half away from zero,
// on the exact value (1.9715 s is 1.972, 0.8005 s is 0.801, 79.96 % is 80.0). Times come
// as whole milliseconds and ratios as whole numbers, so most figures are worked out
// exactly; a value that is only known as a double is rounded as a reader rounds by hand.
#pragma once

#include <cstdint>
#include <string>

namespace skv {

// Whole milliseconds as seconds with three decimals: 12345 "12.345", -500 "-0.500".
std::string secondsFixed(long long ms);
// The same without trailing zeros: 10000 "10", 2500 "2.5".
std::string secondsText(long long ms);
// The same, added to `out` (for writers that make many).
void appendSecondsFixed(std::string& out, long long ms);

// num / den with `places` decimals; den is not 0.
std::string fractionText(__int128 num, __int128 den, int places);
// The same as a whole number of units of the last place (fractionText's digits).
__int128 fractionScaled(__int128 num, __int128 den, int places);

// A double with `places` decimals; a decimal half that binary holds a hair below (66.65)
// counts as the half it stands for.
std::string decimalText(double value, int places);
long long decimalScaled(double value, int places);

// A whole number of units of the last place as a decimal: 12345 at 3 places "12.345".
std::string scaledText(__int128 scaled, int places);

}  // namespace skv
