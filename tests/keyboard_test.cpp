#include "console/keyboard.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "console/runtime_error.h"
#include "host/script/script_host.h"

namespace skv {
namespace {

// (state * 16598013 + 12820163) mod 2^24, worked out beforehand from the unseeded 0x050000.
TEST(RandomUnit, FollowsTheGeneratorsWorkedValues) {
    ScriptHost host(Script{});
    Keyboard k(host);
    EXPECT_EQ(k.randomUnit(), static_cast<Single>(11837123 / 16777216.0));
    EXPECT_EQ(k.randomState(), 11837123u);
    for (std::uint32_t next : {8949370u, 9722709u, 4858052u}) {
        k.randomUnit();
        EXPECT_EQ(k.randomState(), next);
    }
    k.setRandomState(0);
    EXPECT_FLOAT_EQ(k.randomUnit(), 12820163 / 16777216.0f);
    EXPECT_EQ(k.randomState(), 12820163u);
}

// The seed as a double: its top two 16-bit words XORed into bits 8 to 23, the low byte
// kept. 43200 is 0x40E5180000000000, so 0x40E5 ^ 0x1800 = 0x58E5.
TEST(SeedRandom, XorsTheDoublesTopWordsIntoBits8To23) {
    ScriptHost host(Script{});
    Keyboard k(host);
    const struct {
        float seed;
        std::uint32_t state;
    } cases[] = {{0.0f, 0x0000AB}, {43200.0f, 0x58E5AB}, {86399.9921875f, 0x570AAB}, {1.5f, 0x3FF8AB}};
    for (const auto& c : cases) {
        k.setRandomState(0x0500AB);
        k.seedRandom(c.seed);
        EXPECT_EQ(k.randomState(), c.state) << c.seed;
    }
}

TEST(ReadClock, GivesSecondsSinceMidnightRoundedOnceToSingle) {
    ScriptHost late(parseScript("clock 23:59:59.99\nwait 1\n"));
    Keyboard k(late);
    EXPECT_EQ(k.readClock(), 86399.9921875f);
    for (int i = 0; i < 10; ++i) late.pass();  // one hundredth later it is midnight
    EXPECT_LT(k.readClock(), 1.0f);
    ScriptHost morning(parseScript("clock 09:06:08.01\nwait 1\n"));
    EXPECT_EQ(Keyboard(morning).readClock(), 32768.01171875f);  // the nearest 1/256 from here on
}

TEST(PollKey, TakesOneKeyPerCallSkipsCtrlBreakAndNeverWaits) {
    ScriptHost host(parseScript("type sss\nkey ctrl-break ctrl-c up\nwait 1\n"));
    Keyboard k(host);
    std::vector<std::string> keys;
    for (int i = 0; i < 6; ++i) keys.push_back(k.pollKey());
    EXPECT_EQ(keys, (std::vector<std::string>{"s", "s", "s", "\x03", std::string("\0H", 2), ""}));
    EXPECT_EQ(host.elapsedMs(), 6);
}

TEST(PollKey, EndsTheProgramAtTheEndOfRedirectedInput) {
    ScriptHost host(parseScript("type s\n"));
    Keyboard k(host);
    EXPECT_EQ(k.pollKey(), "s");
    EXPECT_THROW(k.pollKey(), ProgramEnd);
}

}  // namespace
}  // namespace skv
