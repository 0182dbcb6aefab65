/*
 * Checks the conversions between code page 865 bytes and Unicode, for single characters and for
 * UTF-8 strings. The lookup from Unicode gives an empty optional when the code page lacks the
 * character; the string conversion drops such a character or writes the given replacement byte.
 */
#include "host/devices/cp865.h"

#include <gtest/gtest.h>

#include <string>

namespace skv {
namespace {

struct Letter {
    char32_t unicode;
    std::uint8_t byte;
};

TEST(Cp865, NordicLettersAndCodePageSpecificsMapBothWays) {
    const Letter letters[] = {
        {U'å', 0x86}, {U'ø', 0x9B}, {U'æ', 0x91}, {U'Å', 0x8F}, {U'Ø', 0x9D}, {U'Æ', 0x92},
        {U'é', 0x82}, {U'ü', 0x81}, {U'¤', 0xAF}, {U'█', 0xDB}, {U'ß', 0xE1}, {0x00A0, 0xFF},
        {U'A', 0x41}, {U'+', 0x2B},
    };
    for (const Letter& l : letters) {
        SCOPED_TRACE(static_cast<int>(l.byte));
        EXPECT_EQ(cp865ToUnicode(l.byte), l.unicode);
        EXPECT_EQ(unicodeToCp865(l.unicode), l.byte);
    }
}

TEST(Cp865, CharactersOutsideTheCodePageHaveNoByte) {
    // ¢ and ¥ sit where code page 437 has them and 865 has ø and Ø instead.
    for (char32_t c : {U'€', U'¢', U'¥', U'»', U'ł', U'😀', char32_t{0xFFFD}}) {
        SCOPED_TRACE(static_cast<unsigned>(c));
        EXPECT_EQ(unicodeToCp865(c), std::nullopt);
    }
}

TEST(Cp865, EveryByteSurvivesTheTripThroughUnicode) {
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never end the
    // loop.
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(unicodeToCp865(cp865ToUnicode(static_cast<std::uint8_t>(b))), b);
    }
    std::string all;
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(utf8ToCp865(cp865ToUtf8(all)), all);
}

TEST(Cp865, Utf8TextConvertsWithUnmappableCharactersDroppedOrReplaced) {
    struct Case {
        std::string utf8;
        std::string dropped;
        std::string replaced;
    };
    const Case cases[] = {
        {"blåbærsyltetøy", "bl\x86" "b\x91rsyltet\x9By", "bl\x86" "b\x91rsyltet\x9By"},
        {"5 €, 😀!", "5 , !", "5 ?, ?!"},
        {"x\x80y", "xy", "x?y"},               // a stray continuation byte
        {"x\xC3", "x", "x?"},                   // cut off in the middle
        {"x\xC0\xAFy", "xy", "x??y"},           // overlong "/"
        {"x\xED\xA0\x80y", "xy", "x???y"},      // a surrogate
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(utf8ToCp865(c.utf8), c.dropped);
        EXPECT_EQ(utf8ToCp865(c.utf8, '?'), c.replaced);
    }
}

TEST(Cp865, FileNamesComeBackAsUtf8) {
    // The first literal is split because a hex escape takes every hex digit that follows: \x9Bd
    // would be read as one escape.
    EXPECT_EQ(cp865ToUtf8("r\x9B" "d \x86" "r.skv"), "rød år.skv");
    EXPECT_EQ(cp865ToUtf8("\xDB\xB0"), "█░");
}

}  // namespace
}  // namespace skv
