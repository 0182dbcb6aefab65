/*
 * Checks how single-precision values and integers turn into text, and how doubles become 16-bit
 * integers and pixel positions. The rounding tests set exact halves beside near halves, since only
 * the exact ones go to the even neighbour. A value outside the 16-bit range must raise a
 * RunTimeError, while toPixel answers a huge one with a fixed bound.
 */
#include "console/basic_numbers.h"

#include <gtest/gtest.h>

#include "console/runtime_error.h"

namespace skv {
namespace {

// Seven significant digits are the limit: 1234567 is shown whole, 12345678 becomes 1.234568E+07.
// Likewise .0000001 fits in seven decimals, but 0.00001234 needs eight and takes an exponent.
TEST(FormatSingle, MatchesTheConsoleNumberTable) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {60, " 60"},          {90.07f, " 90.07"},        {-1.5f, "-1.5"},       {0.25f, " .25"},
        {1234567, " 1234567"}, {12345678, " 1.234568E+07"}, {0.0000001f, " .0000001"},
        {0.00001234f, " 1.234E-05"}, {100, " 100"},       {10000000, " 1E+07"},  {0.001f, " .001"},
        {0, " 0"},                 {-0.5f, "-.5"},        {1e-20f, " 1E-20"},
        {86399.9921875f, " 86399.99"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatSingle(c.value), c.text) << c.value;
}

// The sum is rounded to single after each addition, so it ends at 93.49998 instead of 93.5.
TEST(FormatSingle, ShowsTheBinaryDriftOfARunningSum) {
    float x = 90;
    for (int i = 0; i < 50; ++i) x = static_cast<float>(static_cast<double>(x) + 0.07);
    EXPECT_EQ(formatSingle(x), " 93.49998");
}

TEST(IntegerText, HasASignPlaceAndNoTrailingBlank) {
    EXPECT_EQ(integerText(5), " 5");
    EXPECT_EQ(integerText(-12), "-12");
    EXPECT_EQ(integerText(0), " 0");
    EXPECT_EQ(integerText(40000), " 40000");  // wider than the 16-bit field, shown the same way
}

TEST(ToInt16, RoundsHalfToEvenAndOverflowsOutsideTheRange) {
    EXPECT_EQ(toInt16(2.5), 2);
    EXPECT_EQ(toInt16(3.5), 4);
    EXPECT_EQ(toInt16(-2.5), -2);
    EXPECT_EQ(toInt16(-32768.4), -32768);
    EXPECT_EQ(toInt16(32767.4), 32767);
    // 32767.5 goes to the even 32768, one past the range; 32767.4 above still rounds into it.
    for (double bad : {32767.5, -32768.6, 1e10}) {
        try {
            toInt16(bad);
            ADD_FAILURE() << bad;
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.code, ErrorCode::overflow);
        }
    }
}

TEST(RoundHalfEven, PicksTheEvenNeighbourOnlyForExactHalves) {
    EXPECT_EQ(roundHalfEven(90.5), 90);
    EXPECT_EQ(roundHalfEven(91.5), 92);
    EXPECT_EQ(roundHalfEven(90.50001), 91);
    EXPECT_EQ(roundHalfEven(-0.5), 0);
    EXPECT_EQ(toPixel(1e300), 1 << 29);
}

}  // namespace
}  // namespace skv
