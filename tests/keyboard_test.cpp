#include "console/keyboard.h"

#include <gtest/gtest.h>

#include <bit>

#include "console/runtime_error.h"
#include "host/script/script_host.h"

namespace skv {
namespace {

TEST(RandomUnit, FollowsTheGeneratorsWorkedValues) {
    ScriptHost host(Script{});
    Keyboard k(host);
    const double first = k.randomUnit();  // unseeded: state 0x050000
    EXPECT_EQ(first, ((327680ull * 16598013 + 12820163) % 16777216) / 16777216.0);
    k.setRandomState(0);
    EXPECT_FLOAT_EQ(k.randomUnit(), 12820163 / 16777216.0f);
    EXPECT_EQ(k.randomState(), 12820163u);
}

TEST(SeedRandom, XorsTheDoublesTopWordsIntoBits8To23) {
    ScriptHost host(Script{});
    Keyboard k(host);
    for (float seed : {0.0f, 43200.0f, 86399.9921875f, 1.5f}) {
        k.setRandomState(0x0500AB);
        k.seedRandom(seed);
        auto bits = std::bit_cast<std::uint64_t>(static_cast<double>(seed));
        std::uint32_t words = ((bits >> 32) & 0xFFFF) ^ ((bits >> 48) & 0xFFFF);
        EXPECT_EQ(k.randomState(), (words << 8) | 0xAB) << seed;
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
